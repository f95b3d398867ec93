// The gui target's input path: bytes to host actions, the frame a windowed
// host runs after each, and the checks made along the way.
#include "gui_input.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui_scene.h"
#include "quor.h"
#include "quor_surface.h"
#include "quorfont.h"
#include "quorimage.h"
#include "quorpc.h"

namespace quor_fuzz {

// A system object without a real window or desktop: an imagined platform
// window (so that moving, sizing and minimising the root window go through
// it), a clipboard of its own that every input starts empty, no sleeping and
// no programs started.
class GuiSystem : public QuorSystemPC {
 public:
  GuiSystem() {
    window.exists = true;
    window.normal = {0, 0, GuiInput::kScreenWidth, GuiInput::kScreenHeight};
    window.screenWidth = GuiInput::kScreenWidth;
    window.screenHeight = GuiInput::kScreenHeight;
  }
  void ShellExec(const char *) override {}
  void ExecAndWait(const char *, const char *, const char *) override {}
  bool MakeDirectory(const char *) override { return false; }
  void Sleep(int) override {}
  void CopyToClipboard(const QuorString *text) override {
    if (!text) return;
    clipboard.assign(text->GetString(), text->GetLen());
    holdsText = true;
  }
  void PasteFromClipboard(QuorString *text) override {
    if (!text || !holdsText) return;
    text->SetEncoding(ENCODING_8BIT);
    text->SetString(clipboard.data(), unsigned(clipboard.size()));
  }
  // What the user copied elsewhere; an empty offer leaves no text.
  void Offer(const std::string &text) {
    clipboard = text;
    holdsText = !text.empty();
  }

 private:
  std::string clipboard;
  bool holdsText = false;
};

namespace {

[[noreturn]] void Broken(const std::string &what) {
  fprintf(stderr, "broken invariant: %s\n", what.c_str());
  abort();
}

enum Action {
  ACTION_MOVE,
  ACTION_MOVE_ONTO,
  ACTION_PRESS,
  ACTION_RELEASE,
  ACTION_CLICK,
  ACTION_DOUBLE_CLICK,
  ACTION_DRAG,
  ACTION_WHEEL,
  ACTION_KEY,
  ACTION_TYPE,
  ACTION_PASTE,
  ACTION_TICK_TIME,
  ACTION_IDLE,
  ACTION_RESIZE,
  ACTION_MESSAGE_BOX,
  ACTION_INPUT_DIALOG,
  ACTION_ANSWER,
  ACTION_ARM_DELETE,
  ACTION_REFUSE_CLOSE,
  ACTION_CHAIN_DIALOGS,
  ACTION_REOPEN,
  ACTION_CLOSE,
  ACTION_COUNT
};

constexpr int kCheckEvery = 16;
// The root surface grows with a larger window, up to this.
constexpr int kLargestWidth = 720, kLargestHeight = 560;

const int kTickTimes[16] = {0, 1, 10, 16, 20, 50, 100, 333, 334, 499, 500, 1000, 1001, 5000, 60000, 600000};
const int kWheels[16] = {1, -1, 2, -3, 5, -7, 120, -120, 1000, -1000, 65536, -65536, INT_MAX, INT_MIN, INT_MAX / 80 + 1,
                         INT_MIN / 16 - 1};
// Every key code of quor.h, two codes between them that no key has, and a few
// typed characters the filters treat apart.
const int kKeys[32] = {QUORKEY_UP,       QUORKEY_DOWN,      QUORKEY_PAGEUP, QUORKEY_PAGEDOWN, QUORKEY_LEFT,
                       QUORKEY_RIGHT,    QUORKEY_BACKSPACE, QUORKEY_DELETE, QUORKEY_HOME,     QUORKEY_END,
                       QUORKEY_ESCAPE,   QUORKEY_TAB,       QUORKEY_BACKTAB, QUORKEY_SELECTALL, QUORKEY_COPY,
                       QUORKEY_PASTE,    QUORKEY_CUT,       QUORKEY_INSERT, QUORKEY_RETURN,   267,
                       280,              ' ',               'a',            '7',              '-',
                       '.',              'e',               '\t',           '\n',             0xE9,
                       QUORKEY_UNICODE + 0x20AC, QUORKEY_UNICODE + 0x1F600};
const int kEvents[16] = {EVENT_PRESSED,   EVENT_BUTTONDOWN, EVENT_RIGHTCLICK, EVENT_DOUBLECLICK,
                         EVENT_RIGHTDOUBLECLICK, EVENT_AFTERUPDATE, EVENT_NOCHANGE, EVENT_EDITSTART,
                         EVENT_CURSORMOVED, EVENT_CLOSE,   EVENT_MOVED,      EVENT_INPUTTICK,
                         EVENT_ENTER,     EVENT_HEADERCLICK, EVENT_COLUMNSIZED, EVENT_ADDROW};

// Decodes UTF-8 as a lax host would: surrogates, overlong forms and code
// points up to 0x1FFFFF come through as characters, bytes that start no
// character and sequences cut short are passed over.
std::vector<int> TypedKeys(const unsigned char *text, size_t length) {
  std::vector<int> keys;
  for (size_t i = 0; i < length;) {
    const unsigned lead = text[i];
    const int count = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (count == 0) {
      i++;
      continue;
    }
    unsigned codepoint = count == 1 ? lead : lead & (0x7Fu >> count);
    int read = 1;
    while (read < count && i + size_t(read) < length && (text[i + size_t(read)] & 0xC0) == 0x80)
      codepoint = codepoint << 6 | (text[i + size_t(read++)] & 0x3F);
    i += size_t(read);
    if (read < count || codepoint == 0) continue;
    keys.push_back(codepoint <= 0xFF ? int(codepoint) : QUORKEY_UNICODE + int(codepoint));
  }
  return keys;
}

// Writes the pixels as a binary PPM file.
void WritePicture(const char *path, const QuorColor *pixels, int width, int height) {
  FILE *out = fopen(path, "wb");
  if (!out) return;
  fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (size_t i = 0; i < size_t(width) * size_t(height); i++) {
    const unsigned char rgb[3] = {(unsigned char)(pixels[i] >> 16), (unsigned char)(pixels[i] >> 8),
                                  (unsigned char)pixels[i]};
    fwrite(rgb, 1, 3, out);
  }
  fclose(out);
}

}  // namespace

GuiInput::GuiInput(const unsigned char *data, size_t size) : bytes(data, data + size) {
  if (size > 0) closeFirst = (data[0] & 1) != 0;
  at = 1;
}

GuiInput::~GuiInput() {
  if (started) Close();
}

unsigned char GuiInput::Next() { return at < bytes.size() ? bytes[at++] : 0; }

int GuiInput::Run() {
  system = std::make_unique<GuiSystem>();
  if (!Quor::Init(system.get(), kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight, 100))
    Broken("the framework did not start");
  started = true;
  // The regular face only: the scene asks for no other, and each font loaded
  // measures every quick glyph at 23 sizes.
  if (LoadFont("font.ttf") != 0) Broken("the archive's font did not load");
  scene = std::make_unique<GuiScene>();
  Frame();
  while (at < bytes.size()) {
    if (!Act()) return actions;
    // While a window is dragged, scaled pictures are point-sampled where
    // they are repainted and keep their averaged pixels elsewhere: a full
    // redraw then differs on purpose, so the check waits for the drag's end.
    if (++actions % kCheckEvery == 0 && !QuorImage::GetFastDraw()) CheckPartialRedraw();
  }
  // At the end the buttons are let go, which ends any drag and repaints
  // what it left point-sampled.
  if (first || second) {
    first = second = false;
    Frame();
  }
  CheckPartialRedraw();
  Close();
  return actions;
}

void GuiInput::Close() {
  started = false;
  if (closeFirst) {
    scene->StopActivity();
    Quor::Close();
    scene.reset();
  } else {
    scene->TearDown();
    Quor::Close();
    scene.reset();
  }
  Quor::SetSystem(nullptr);
  system.reset();
}

void GuiInput::Frame() {
  Quor::SetMouse(mouseX, mouseY, wheel, first, second);
  Quor::SetTickTime(tickTime);
  Quor::UpdateInput();
  // The framework moves its pointer with a window dragged under it.
  mouseX = Quor::GetMouseX();
  mouseY = Quor::GetMouseY();
  wheel = 0;
  Quor::SetSelectionExtend(false);
  Quor::SetWholeText(false);
  CheckDirtyAreas();
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
}

bool GuiInput::Act() {
  const int action = Next() % ACTION_COUNT;
  switch (action) {
    case ACTION_MOVE:
    case ACTION_MOVE_ONTO:
      MovePointer(action == ACTION_MOVE_ONTO);
      break;
    case ACTION_PRESS:
    case ACTION_RELEASE:
      Press(Next() & 1, action == ACTION_PRESS);
      break;
    case ACTION_CLICK: {
      const bool right = Next() & 1;
      Press(right, true);
      Press(right, false);
      break;
    }
    case ACTION_DOUBLE_CLICK: {
      const int kept = tickTime;
      tickTime = 30;
      for (int i = 0; i < 2; i++) {
        Press(false, true);
        Press(false, false);
      }
      tickTime = kept;
      break;
    }
    case ACTION_DRAG: {
      Press(false, true);
      const int steps = 1 + Next() % 8;
      const int dx = int8_t(Next()), dy = int8_t(Next());
      for (int i = 0; i < steps; i++) {
        mouseX += dx;
        mouseY += dy;
        Frame();
      }
      Press(false, false);
      break;
    }
    case ACTION_WHEEL:
      wheel = kWheels[Next() % 16];
      Frame();
      break;
    case ACTION_KEY: {
      const int key = kKeys[Next() % 32];
      const unsigned modifiers = Next();
      Quor::AddKey(key);
      Quor::SetSelectionExtend(modifiers & 1);
      Quor::SetWholeText(modifiers & 2);
      Frame();
      break;
    }
    case ACTION_TYPE:
      TypeText();
      break;
    case ACTION_PASTE:
      PasteText();
      break;
    case ACTION_TICK_TIME:
      tickTime = kTickTimes[Next() % 16];
      Frame();
      break;
    case ACTION_IDLE:
      for (int i = 1 + Next() % 16; i > 0; i--) Frame();
      break;
    case ACTION_RESIZE:
      Resize();
      break;
    case ACTION_MESSAGE_BOX:
      scene->OpenMessageBox(Next());
      Frame();
      break;
    case ACTION_INPUT_DIALOG:
      scene->OpenInputDialog();
      Frame();
      break;
    case ACTION_ANSWER:
      Answer();
      break;
    case ACTION_ARM_DELETE: {
      const int index = Next() % scene->GetNumObjects();
      const unsigned how = Next();
      scene->ArmDelete(index, kEvents[how % 16], (how & 16) != 0);
      break;
    }
    case ACTION_REFUSE_CLOSE:
      scene->SetRefuseClose(Next() % scene->GetNumObjects(), true);
      break;
    case ACTION_CHAIN_DIALOGS:
      scene->SetChainDialogs(true);
      break;
    case ACTION_REOPEN:
      scene->ReopenWindow(Next());
      Frame();
      break;
    case ACTION_CLOSE:
      // In the middle, with whatever dialogs are open.
      Close();
      return false;
  }
  return true;
}

void GuiInput::MovePointer(bool ontoObject) {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  const int a = Next(), b = Next();
  QuorObj *object = ontoObject ? scene->GetObject(Next() % scene->GetNumObjects()) : nullptr;
  if (object) {
    QuorRect r;
    object->GetCorners(r);
    mouseX = r.lx + int((long long)a * (r.rx - r.lx + 1) / 256);
    mouseY = r.ty + int((long long)b * (r.by - r.ty + 1) / 256);
  } else {
    // Anywhere on the root surface, and a little beyond its edges.
    mouseX = a * (root->GetWidth() + 40) / 255 - 20;
    mouseY = b * (root->GetHeight() + 40) / 255 - 20;
  }
  Frame();
}

void GuiInput::Press(bool secondButton, bool down) {
  (secondButton ? second : first) = down;
  Frame();
}

void GuiInput::TypeText() {
  const size_t length = Next() % 24;
  unsigned char text[24];
  for (size_t i = 0; i < length; i++) text[i] = Next();
  for (int key : TypedKeys(text, length)) Quor::AddKey(key);
  // One key a tick, as the framework takes them.
  for (int i = 0; i <= int(length) && (i == 0 || Quor::GetKeyCount() > 0); i++) Frame();
}

void GuiInput::PasteText() {
  const size_t length = Next() % 48;
  std::string text;
  for (size_t i = 0; i < length; i++) text += char(Next());
  system->Offer(text);
  Quor::AddKey(QUORKEY_PASTE);
  Frame();
}

// As a host does when the user sizes its window: a root surface too small for
// the new size grows, and the root window takes the size.
void GuiInput::Resize() {
  const int width = 1 + Next() * (kLargestWidth - 1) / 255;
  const int height = 1 + Next() * (kLargestHeight - 1) / 255;
  QuorDrawSurface *root = Quor::GetRootSurface();
  if (width > root->GetWidth() || height > root->GetHeight()) {
    root->Init(std::max(width, root->GetWidth()), std::max(height, root->GetHeight()));
    Quor::SetCurrentSurface(root);
    Quor::ResetClip();
    Quor::GetBackground()->SetSize(root->GetWidth(), root->GetHeight());
    Quor::Dirty({0, 0, root->GetWidth(), root->GetHeight()});
  }
  Quor::GetRootWindow()->QuorZone::SetSize(width, height);
  Frame();
}

// A click on a button of the front dialog, if the front window is one.
void GuiInput::Answer() {
  const unsigned choice = Next();
  QuorBackgroundObj *background = Quor::GetBackground();
  const int count = background->GetNumChildren();
  if (count == 0) return;
  QuorObj *front = background->GetChild(count - 1);
  QuorButtonObj *button = nullptr;
  if (auto *box = dynamic_cast<QuorMsgBoxObj *>(front)) {
    if (box->GetNumButtons() > 0) button = &box->GetShownButton(int(choice % unsigned(box->GetNumButtons())));
  } else if (auto *dialog = dynamic_cast<QuorInputDialogObj *>(front)) {
    button = choice & 1 ? &dialog->GetCancel() : &dialog->GetOk();
  }
  if (!button) return;
  QuorRect r;
  button->GetCorners(r);
  mouseX = (r.lx + r.rx) / 2;
  mouseY = (r.ty + r.by) / 2;
  Frame();
  Press(false, true);
  Press(false, false);
}

void GuiInput::CheckDirtyAreas() const {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  for (int i = 0; i < Quor::GetDirtyCount(); i++) {
    const QuorRect &r = Quor::GetDirtyArea(i);
    if (r.lx < 0 || r.ty < 0 || r.rx > root->GetWidth() || r.by > root->GetHeight())
      Broken("a dirty area lies outside the root surface: " + std::to_string(r.lx) + "," + std::to_string(r.ty) +
             " to " + std::to_string(r.rx) + "," + std::to_string(r.by));
  }
}

// The pixels the draw passes left must be those a full redraw of the same
// state gives.
void GuiInput::CheckPartialRedraw() {
  QuorDrawSurface *root = Quor::GetRootSurface();
  const int width = root->GetWidth(), height = root->GetHeight();
  const QuorColor *pixels = root->GetRawPtr(0, 0);
  const std::vector<QuorColor> partial(pixels, pixels + size_t(width) * size_t(height));
  Quor::SetCurrentSurface(root);
  Quor::Dirty({0, 0, width, height});
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
  pixels = root->GetRawPtr(0, 0);
  for (size_t i = 0; i < partial.size(); i++) {
    if (partial[i] == pixels[i]) continue;
    // Both pictures, for a person to look at.
    WritePicture("gui-partial-redraw.ppm", partial.data(), width, height);
    WritePicture("gui-full-redraw.ppm", pixels, width, height);
    char where[160];
    snprintf(where, sizeof where, "a partial redraw differs from a full redraw at (%d, %d): %08X instead of %08X",
             int(i % size_t(width)), int(i / size_t(width)), unsigned(partial[i]), unsigned(pixels[i]));
    Broken(where);
  }
}

}  // namespace quor_fuzz
