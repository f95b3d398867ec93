// Every file a fuzz target found trouble with (data/crashers/TARGET/), replayed
// through the very path that target drives (fuzz/input_paths.cpp, and
// fuzz/gui_input.cpp for the gui target): each must
// end cleanly, with pixels or a refusal, or with the framework's own fatal error named
// in the table. Run under the sanitizers (tools/build.sh sanitize), a file
// whose fault came back shows as the report it first caused.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fatal.h"
#include "test_files.h"
#include "gui_input.h"
#include "input_paths.h"

namespace {

using namespace quor_fuzz;

const std::string kCrashers = QUOR_TEST_DATA_DIR "/crashers/";

// How a file must end. A picture either has pixels (frames decoded) or is
// refused with a reason that contains `reason`; other inputs only must not
// fail; `fatal` names the framework's fatal error a file ends in instead.
struct Crasher {
  const char *file;  // TARGET/NAME
  bool pixels;
  const char *reason;
  const char *fatal;
};

const Crasher kCrashersTable[] = {
    // Every frame of a GIF is a whole picture, so one-pixel frames on a large
    // screen asked for 512 MiB each without end (12 of them on 8192 x 8192 went
    // past 2 GiB). Here the first frame fills more than half the limit.
    {"gif/frames-past-pixel-limit.gif", true, "the animation is too large", nullptr},
    // 2^28 x 1 pixels of 16-bit RGBA: libpng asked for rows of 2 GiB.
    {"png/rows-of-2-gib.png", false, "one row of its data holds more than", nullptr},
    // 16384 x 16384 interlaced 16-bit RGBA: every untransformed row (2 GiB in
    // all) was kept until the last pass; now only one is. The data then ends.
    {"png/interlaced-rows-kept-of-2-gib.png", false, "damaged PNG data", nullptr},
    // 16384 x 16383 progressive: libjpeg kept 1.5 GiB of coefficients.
    {"jpeg/progressive-coefficients-past-2-gib.jpg", false, "decoding it takes more than", nullptr},
    // An icon's PNG with a text chunk announcing 1.5 GB: libpng allocated and
    // cleared that much before finding the data missing.
    {"ico/png-text-chunk-of-1.5-gb.ico", false, "damaged PNG data", nullptr},
    // The gui target's sequences of host actions; each must run to its end
    // with every partial redraw matching a full one.
    // A tick of 333 ms flipped the blink: a box keeping its caret after
    // editing, not repainted on the flip, kept the caret of the last repaint.
    {"gui/kept-caret-frozen-by-the-blink", false, nullptr, nullptr},
    // A picture reference repainted beside its picture (which the draw then
    // missed) filled that part white, as for a picture that cannot be shown.
    {"gui/picture-reference-white-beside-its-picture", false, nullptr, nullptr},
    // A handler deleted its window on EVENT_AFTERUPDATE: the window stayed on
    // screen, as nothing repainted where it had been.
    {"gui/deleted-window-left-on-screen", false, nullptr, nullptr},
    // A window dragged across the screen: the pictures repainted around it
    // while it moved kept their point-sampled pixels after the drag ended,
    // as only the dragged window was repainted with averaged scaling.
    {"gui/drag-left-pictures-point-sampled", false, nullptr, nullptr},
    // A scaled picture repainted in part, cut by the repaint's clip: with a
    // step of 1 / 1.7 its boxes started a few bits away from those of a whole
    // draw. The scene now scales by steps exact in binary.
    {"gui/scaled-picture-cut-by-a-repaint", false, nullptr, nullptr},
    // The wheel over an input dialog: the dialog, the active object, took
    // the tick, so the focused box never saw the blink flip and its caret
    // stayed as the last repaint left it.
    {"gui/caret-stopped-blinking-under-a-dialog", false, nullptr, nullptr},
    // An input dialog opened while a window was dragged: the window, under
    // the dialog, never saw the button let go, and every picture repainted
    // while the dialog was up stayed point-sampled.
    {"gui/dialog-opened-during-a-drag", false, nullptr, nullptr},
};

PictureReader ReaderOf(const std::string &target) {
  if (target == "gif") return READER_GIF;
  if (target == "bmp") return READER_BMP;
  if (target == "ico") return READER_ICO;
  if (target == "png") return READER_PNG;
  if (target == "jpeg") return READER_JPEG;
  return READER_RECOGNISED;
}

// Replays one file through its target's path and checks how it ended.
void Replay(const Crasher &crasher) {
  std::string file = crasher.file;
  std::string target = file.substr(0, file.find('/'));
  std::vector<unsigned char> bytes = ReadFileBytes(kCrashers + file);
  ASSERT_FALSE(bytes.empty()) << "missing " << file;
  if (target == "archive") {
    ArchiveInput(bytes.data(), bytes.size()).Run();
  } else if (target == "date") {
    DateInput(bytes.data(), bytes.size()).Run();
  } else if (target == "split") {
    SplitInput(bytes.data(), bytes.size()).Run();
  } else if (target == "base64") {
    Base64Input(bytes.data(), bytes.size()).Run();
  } else if (target == "font") {
    FontInput(bytes.data(), bytes.size()).Run();
  } else if (target == "gui") {
    GuiInput(bytes.data(), bytes.size()).Run();
  } else {
    PictureInput input(ReaderOf(target), bytes.data(), bytes.size());
    EXPECT_EQ(input.Run(), crasher.pixels);
    if (crasher.reason) {
      const char *failure = input.Image().GetFailure();
      ASSERT_NE(failure, nullptr);
      EXPECT_NE(std::string(failure).find(crasher.reason), std::string::npos) << failure;
    }
  }
}

}  // namespace

TEST(Crashers, EveryFileEndsCleanlyThroughItsFuzzTargetsPath) {
  for (const Crasher &crasher : kCrashersTable) {
    SCOPED_TRACE(crasher.file);
    if (crasher.fatal)
      EXPECT_FATAL(Replay(crasher), crasher.fatal);
    else
      Replay(crasher);
  }
}

TEST(Crashers, EveryFileIsInTheTable) {
  std::set<std::string> listed;
  for (const Crasher &crasher : kCrashersTable) listed.insert(crasher.file);
  for (const auto &folder : std::filesystem::directory_iterator(kCrashers)) {
    if (!folder.is_directory()) continue;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
      std::string name = folder.path().filename().string() + "/" + entry.path().filename().string();
      EXPECT_TRUE(listed.count(name)) << name << " has no line in the table";
    }
  }
}
