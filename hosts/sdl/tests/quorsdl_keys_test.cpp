// The translation of SDL keyboard events to the framework's key codes: key
// presses with their modifiers, typed text, and the modifier flags. Events are
// built by hand; no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "quorsdl_keys.h"

namespace {

// The scancode is looked up from sym so that both name the same key. The empty initializer leaves
// every field not set here at zero.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod, bool repeat = false) {
  SDL_Event event = {};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event TextInput(const std::string &text) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  // SDL's text field has a fixed size, so a longer text is cut there, even in the middle of a
  // character. A shorter one ends in the zeros left by the initializer; one that fills the field
  // has no terminating 0.
  memcpy(event.text.text, text.data(), std::min(text.size(), sizeof event.text.text));
  return event;
}

// Takes just the first count entries, in their order, so one comparison checks the codes, their
// order and their number. An event that gives no key becomes an empty vector.
std::vector<int> Codes(const SDL_Event &event) {
  const QuorSDLKeys keys = QuorSDLTranslateKeys(event);
  return std::vector<int>(keys.codes, keys.codes + keys.count);
}

// One key press: mod holds KMOD_ flags joined with |, and name labels the case when it fails.
struct PressCase {
  const char *name;
  SDL_Keycode sym;
  Uint16 mod;
  int expected;  // 0: no key
};

TEST(QuorSDLKeys, KeyPressesGiveTheFrameworksCodes) {
  const Uint16 num = KMOD_NUM;
  // The codes are written as numbers and not as QUORKEY_ constants, so a constant that changes its
  // value fails here instead of changing on both sides of the comparison.
  const PressCase cases[] = {
      {"up", SDLK_UP, 0, 256},
      {"down", SDLK_DOWN, 0, 257},
      {"page up", SDLK_PAGEUP, 0, 258},
      {"page down", SDLK_PAGEDOWN, 0, 259},
      {"left", SDLK_LEFT, 0, 260},
      {"right", SDLK_RIGHT, 0, 261},
      {"backspace", SDLK_BACKSPACE, 0, 262},
      {"delete", SDLK_DELETE, 0, 263},
      {"home", SDLK_HOME, 0, 264},
      {"end", SDLK_END, 0, 265},
      {"escape", SDLK_ESCAPE, 0, 266},
      {"tab", SDLK_TAB, 0, 268},
      {"shift+tab", SDLK_TAB, KMOD_LSHIFT, 269},
      {"right shift+tab", SDLK_TAB, KMOD_RSHIFT, 269},
      {"ctrl+a", SDLK_a, KMOD_LCTRL, 270},
      {"ctrl+c", SDLK_c, KMOD_LCTRL, 283},
      {"ctrl+v", SDLK_v, KMOD_RCTRL, 284},
      {"ctrl+x", SDLK_x, KMOD_LCTRL, 285},
      {"ctrl+shift+c", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, 283},
      {"ctrl+insert", SDLK_INSERT, KMOD_LCTRL, 283},
      {"shift+insert", SDLK_INSERT, KMOD_LSHIFT, 284},
      {"shift+delete", SDLK_DELETE, KMOD_LSHIFT, 285},
      {"copy key", SDLK_COPY, 0, 283},
      {"paste key", SDLK_PASTE, 0, 284},
      {"cut key", SDLK_CUT, 0, 285},
      {"insert", SDLK_INSERT, 0, 286},
      {"return", SDLK_RETURN, 0, 287},
      {"keypad enter", SDLK_KP_ENTER, num, 287},
      // Modifiers that mean nothing to a key still give it.
      {"ctrl+home", SDLK_HOME, KMOD_LCTRL, 264},
      {"shift+right", SDLK_RIGHT, KMOD_LSHIFT, 261},
      {"ctrl+delete", SDLK_DELETE, KMOD_LCTRL, 263},
      // The number pad navigates while num lock is off; with it on it types.
      {"keypad 8", SDLK_KP_8, 0, 256},
      {"keypad 2", SDLK_KP_2, 0, 257},
      {"keypad 4", SDLK_KP_4, 0, 260},
      {"keypad 6", SDLK_KP_6, 0, 261},
      {"keypad 9", SDLK_KP_9, 0, 258},
      {"keypad 3", SDLK_KP_3, 0, 259},
      {"keypad 7", SDLK_KP_7, 0, 264},
      {"keypad 1", SDLK_KP_1, 0, 265},
      {"keypad 0", SDLK_KP_0, 0, 286},
      {"keypad period", SDLK_KP_PERIOD, 0, 263},
      {"keypad 8 with num lock", SDLK_KP_8, num, 0},
      {"keypad period with num lock", SDLK_KP_PERIOD, num, 0},
      // Characters come as text, never from the press.
      {"a", SDLK_a, 0, 0},
      {"shift+a", SDLK_a, KMOD_LSHIFT, 0},
      {"space", SDLK_SPACE, 0, 0},
      {"ctrl+b", SDLK_b, KMOD_LCTRL, 0},
      // With alt the letters are no shortcuts (alt+ctrl is AltGr on some systems).
      {"ctrl+alt+c", SDLK_c, KMOD_LCTRL | KMOD_LALT, 0},
      {"alt+shift+insert", SDLK_INSERT, KMOD_LSHIFT | KMOD_LALT, 286},
      {"F1", SDLK_F1, 0, 0},
      {"shift alone", SDLK_LSHIFT, KMOD_LSHIFT, 0},
  };
  for (const PressCase &c : cases) {
    // A 0 becomes an empty list, not a list holding the code 0: "a" must give nothing at all,
    // while "up" must give exactly {256}. A second code after the right one would fail too.
    const std::vector<int> expected = c.expected ? std::vector<int>{c.expected} : std::vector<int>{};
    EXPECT_EQ(Codes(KeyDown(c.sym, c.mod)), expected) << c.name;
  }
}

TEST(QuorSDLKeys, HeldKeysRepeatAndReleasesGiveNothing) {
  EXPECT_EQ(Codes(KeyDown(SDLK_BACKSPACE, 0, true)), std::vector<int>{QUORKEY_BACKSPACE});
  SDL_Event release = KeyDown(SDLK_BACKSPACE, 0);
  // Type and state change while the key stays the same, so the empty result can come only from the
  // event being a release.
  release.type = SDL_KEYUP;
  release.key.state = SDL_RELEASED;
  EXPECT_TRUE(Codes(release).empty());
  // The members of SDL_Event share their memory, so the bytes of a mouse event read as a key would
  // be nonsense; the type has to decide before a key field is looked at.
  SDL_Event motion = {};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(Codes(motion).empty());
}

// The text is given as raw UTF-8 bytes. It is built from a literal and so ends at the first 0
// byte.
struct TextCase {
  const char *name;
  std::string text;
  std::vector<int> expected;
};

TEST(QuorSDLKeys, TypedTextGivesOneCodePerCharacter) {
  const int unicode = QUORKEY_UNICODE;
  // C3 A9 decodes to (3 << 6) + 0x29 = 0xE9 and stays as it is; C4 80 decodes to 0x100, the first
  // character that gets the QUORKEY_UNICODE offset. Without the offset 0x100 would be 256, the
  // code of the up key. Some literals are split in two because a hex escape runs on as long as hex
  // digits follow: "\x7Fa" would be read as one escape.
  const TextCase cases[] = {
      {"ASCII", "aZ 9", {'a', 'Z', ' ', '9'}},
      {"Latin-1 as its 8-bit code", "\xC3\xA9\xC3\x9F\xC2\xA0\xC3\xBF", {0xE9, 0xDF, 0xA0, 0xFF}},
      {"beyond Latin-1", "\xE2\x82\xAC\xC4\x80\xC4\x9F", {unicode + 0x20AC, unicode + 0x100, unicode + 0x11F}},
      {"beyond the BMP", "\xF0\x9F\x98\x80", {unicode + 0x1F600}},
      {"mixed, in typing order", "a\xE2\x82\xAC\xC3\xA9", {'a', unicode + 0x20AC, 0xE9}},
      {"control characters dropped", "\t\r\x7F" "a\xC2\x85", {'a'}},
      {"broken bytes skipped", "a\xFF" "b\xC3" "c\xE2\x82", {'a', 'b', 'c'}},
      {"surrogate skipped", "\xED\xA0\x80z", {'z'}},
      {"empty", "", {}},
  };
  for (const TextCase &c : cases) EXPECT_EQ(Codes(TextInput(c.text)), c.expected) << c.name;
}

TEST(QuorSDLKeys, AFullTextFieldIsReadToItsEndAndNoFurther) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  memset(event.text.text, 'x', sizeof event.text.text);  // no terminating 0
  const std::vector<int> codes = Codes(event);
  EXPECT_EQ(codes, std::vector<int>(sizeof event.text.text, 'x'));
  // A character takes at least one byte, so a field full of ASCII is the most codes one text event
  // can give. QUORSDL_MAX_KEYS must not be smaller than that field.
  EXPECT_LE(codes.size(), size_t(QUORSDL_MAX_KEYS));
}

TEST(QuorSDLKeys, ShiftExtendsTheSelectionAndControlMeansTheWholeText) {
  const struct {
    unsigned mod;
    bool extend, whole;
  } cases[] = {
      {KMOD_NONE, false, false},          {KMOD_LSHIFT, true, false},
      {KMOD_RSHIFT, true, false},         {KMOD_LCTRL, false, true},
      {KMOD_RCTRL | KMOD_LSHIFT, true, true}, {KMOD_LALT | KMOD_NUM | KMOD_CAPS, false, false},
  };
  for (const auto &c : cases) {
    // The two flags are independent: right control with left shift sets both, neither hiding the
    // other. Alt and the lock keys must leave both unset.
    const QuorSDLModifiers modifiers = QuorSDLReadModifiers(c.mod);
    EXPECT_EQ(modifiers.selectionExtend, c.extend) << "mod " << c.mod;
    EXPECT_EQ(modifiers.wholeText, c.whole) << "mod " << c.mod;
  }
}

}  // namespace
