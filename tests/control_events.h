// control_events.h: what a control's handler heard, for the tests of the
// controls: each event's code and first two data words, without the
// EVENT_TEST every handler hears first; and a hook run on each event (to
// delete the control, say).
#pragma once

#include <functional>
#include <vector>

#include "quorobj.h"

struct HeardEvents {
  struct Event {
    int code, word0, word1;
    bool operator==(const Event &other) const {
      return code == other.code && word0 == other.word0 && word1 == other.word1;
    }
  };
  std::vector<Event> events;
  std::function<void(QuorEvent &)> then;

  static void Record(void *self, QuorEvent &event) {
    HeardEvents *heard = static_cast<HeardEvents *>(self);
    const int code = event.GetEvent();
    if (code == EVENT_TEST) return;
    heard->events.push_back({code, event.GetDataWord(0), event.GetDataWord(1)});
    if (heard->then) heard->then(event);
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Event &e : events) codes.push_back(e.code);
    return codes;
  }
  // The first data word of every event of one code.
  std::vector<int> Words(int code) const {
    std::vector<int> words;
    for (const Event &e : events)
      if (e.code == code) words.push_back(e.word0);
    return words;
  }
  void Clear() { events.clear(); }
};

inline std::ostream &operator<<(std::ostream &out, const HeardEvents::Event &e) {
  return out << "{" << e.code << ", " << e.word0 << ", " << e.word1 << "}";
}
