// QuorSystemWeb: the page side of the system layer.
#include "quorweb_system.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "quorstring.h"

namespace {

// The CSS cursor for each of the framework's shapes, in QUORCURSOR_ order.
constexpr const char *kCursors[] = {"default", "wait", "ew-resize", "ns-resize", "nwse-resize", "pointer"};

// The selector is looked up on each call; when no element matches, nothing happens.
EM_JS(void, SetCanvasCursor, (const char *canvas, const char *cursor), {
  const element = document.querySelector(UTF8ToString(canvas));
  if (element) element.style.cursor = UTF8ToString(cursor);
});

// writeText answers through a promise. The empty catch drops a refusal by the browser, which would
// otherwise surface as an unhandled rejection.
EM_JS(void, WriteBrowserClipboard, (const char *text, size_t length), {
  const value = UTF8ToString(text, length);
  if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(() => {});
});

EM_JS(int, ConfirmInPage, (const char *question), { return window.confirm(UTF8ToString(question)) ? 1 : 0; });

bool IsWellFormedUTF8(const std::string &text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    // A count of 4 marks a byte that can start no character. The other test finds a sequence cut
    // off by the end: a lone 0xC3 has more = 1 and size 1, so 0 + 1 >= 1 fails it, while 0xC3 0xA9
    // gives 1 >= 2 and goes on. For ASCII the added 1 keeps the test false.
    if (more == 4 || i + more >= text.size() + (more ? 0 : 1)) return false;
    for (size_t k = 1; k <= more; k++) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

}  // namespace

QuorSystemWeb::QuorSystemWeb(std::string canvasSelector) : canvas(std::move(canvasSelector)) {
  window.exists = true;
  QuorSystemPC::ShowWindow();
}

void QuorSystemWeb::SetCanvasSize(int width, int height) {
  // Window and screen get the same size, with the origin at 0, 0, so the window fills its whole
  // screen.
  window.normal = {0, 0, width, height};
  window.screenWidth = width;
  window.screenHeight = height;
}

void QuorSystemWeb::CopyToClipboard(const QuorString *text) {
  if (!text) return;
  if (text->GetEncoding() == ENCODING_8BIT) {
    // The conversion works on a copy, since the caller's text is const and keeps its encoding.
    QuorString utf8(*text);
    utf8.ChangeEncoding(ENCODING_UTF8);
    clipboard.assign(utf8.GetString(), utf8.GetLen());
  } else {
    clipboard.assign(text->GetString(), text->GetLen());
  }
  // The member keeps its own copy, so pasting within the application works even when the browser
  // refuses the write.
  WriteBrowserClipboard(clipboard.c_str(), clipboard.size());
}

void QuorSystemWeb::PasteFromClipboard(QuorString *text) {
  if (!text || clipboard.empty()) return;
  // The text ends at its first 0 byte, as a C string does.
  const size_t length = std::min(clipboard.size(), clipboard.find('\0'));
  // Without a 0 byte find gives npos, the largest size_t, so min picks the full size.
  const std::string pasted = clipboard.substr(0, length);
  if (pasted.empty()) return;
  text->SetEncoding(IsWellFormedUTF8(pasted) ? ENCODING_UTF8 : ENCODING_8BIT);
  text->SetString(pasted.data(), unsigned(std::min<size_t>(pasted.size(), 0xFFFFFFFFu)));
}

void QuorSystemWeb::ReDraw() {
  if (redrawHook) redrawHook();
}

void QuorSystemWeb::ChangeMouseCursor() {
  int shape = Quor::GetMouseCursor();
  if (shape < 0 || shape >= int(sizeof kCursors / sizeof kCursors[0])) shape = QUORCURSOR_ARROW;
  SetCanvasCursor(canvas.c_str(), cursorShown ? kCursors[shape] : "none");
}

void QuorSystemWeb::ShowMouseCursor(bool show) {
  // Stored first, because ChangeMouseCursor reads it to choose between the current shape and
  // "none".
  cursorShown = show;
  ChangeMouseCursor();
}

void QuorSystemWeb::MoveWindow(int, int) {}

void QuorSystemWeb::ResizeWindow(int, int) {}

void QuorSystemWeb::MinimizeWindow() {}

// The confirm box blocks the page's script until it is answered, so no frame runs meanwhile.
bool QuorSystemWeb::AskYesNo(const char *question) { return ConfirmInPage(question ? question : "") != 0; }
