// gallery: every control of the framework in one window. Each family of
// controls sits in a window of its own that can be dragged by its title bar,
// sized by its edges, minimised and closed; the main window's label area at
// the bottom says what the controls last did. The message box and the input
// dialog open behind buttons and speak the language chosen in the languages
// window. Where the framework was built with printing through CUPS, the Print
// button prints the window on the default printer.
//
//   gallery [PICTURE]     PICTURE is shown in the picture viewer; without one
//                         the viewer shows a picture the program paints itself.
//
// Built with Emscripten, the same program runs in a canvas of a web page
// through the web host (hosts/web, gallery.html).
//
// Each family is one function adding its window (AddTextWindow, AddButtonWindow,
// ...), so that a new control family is one more function and one more line
// in Gallery::Build; the choices and rows windows are built in
// gallery_choices.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <quor/quorframework.h>
#ifdef __EMSCRIPTEN__
#include <quor/quorweb.h>  // in a web page: a canvas
#else
#include <quor/quorsdl.h>  // on the desktop: a window
#endif
#ifdef QUOR_GALLERY_PRINTS
#include <quor/quorcups.h>
#endif

#include "gallery_choices.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 720;
constexpr QuorColor kInk = 0xFF202830;
constexpr QuorColor kSoftInk = 0xFF4A5868;
// The interface languages of the framework's word table.
constexpr int kLanguages = 6;

class Gallery {
 public:
  explicit Gallery(const char *picturePath) : picturePath(picturePath ? picturePath : "") {}

  bool Build() {
    QuorWindowObj *root = Quor::GetRootWindow();
    root->GetTitle().SetString("Quor gallery");
    Quor::GetSkin()->SetWindowIcon("_folder.gif");
    AddHeading(*root);
    AddPrintButton(*root);
    AddTextWindow();
    AddButtonWindow();
    AddInputWindow();
    AddScrollAndSpinWindow();
    AddPictureWindow();
    AddDialogWindow();
    AddScrollAreaWindow();
    AddLanguageWindow();
    choices.Build(786, 290);
    Say("Drag the windows by their title bars, size them by their edges, minimise or close them.");
    return true;
  }

  // The objects go while the framework still runs: an animating picture
  // takes itself off the framework's update list as it goes. A dialog still
  // open reports to its callback as the framework closes it, after this: the
  // label area is gone by then.
  void TearDown() {
    status = nullptr;
    choices.TearDown();
    objects.clear();
  }

 private:
  // --- Building blocks ---------------------------------------------------------
  template <class T, class... Arguments>
  T *Make(Arguments &&...arguments) {
    objects.push_back(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    return static_cast<T *>(objects.back().get());
  }

  // Positions are in the gallery window; sizes are of the window's inside.
  QuorWindowObj *NewWindow(const char *title, int x, int y, int insideWidth, int insideHeight) {
    auto *window = Make<QuorWindowObj>();
    window->GetTitle().SetString(title);
    window->SetPos(x, y);
    window->SetInsideSize(insideWidth, insideHeight);
    window->SetMinSize(160, 80);
    Quor::AddWindow(window);
    return window;
  }

  QuorTextObj *Label(QuorContainerObj &parent, int x, int y, const char *text, int size = 14, int font = 0,
                     QuorColor colour = kInk) {
    auto *label = Make<QuorTextObj>();
    label->GetText().GetString().SetEncoding(ENCODING_UTF8);
    label->GetText().SetFontID(font);
    label->GetText().SetFontSize(size);
    label->GetText().SetColour(colour);
    label->SetPos(x, y);
    label->GetText().SetString(text);
    label->SizeToText();
    parent.AddObject(label);
    return label;
  }

  QuorButtonObj *Button(QuorContainerObj &parent, int x, int y, int w, int h, const char *caption) {
    auto *button = Make<QuorButtonObj>();
    button->SetZone(x, y, w, h);
    button->SetCaption(caption);
    parent.AddObject(button);
    return button;
  }

  QuorInputBoxObj *InputBox(QuorContainerObj &parent, int x, int y, int w, int h, const char *text) {
    auto *box = Make<QuorInputBoxObj>();
    box->GetText().GetString().SetEncoding(ENCODING_UTF8);
    box->SetZone(x, y, w, h);
    box->SetString(text);
    parent.AddObject(box);
    return box;
  }

  // The label area of the main window. What it says goes to quor.log as
  // well, so that a run can be followed afterwards.
  void Say(const std::string &text) {
    if (!status) return;
    status->GetText().SetString(text.c_str());
    Quor::Trace("gallery: %s\n", text.c_str());
  }

  // --- The main window: a heading and the label area ----------------------------
  void AddHeading(QuorWindowObj &root) {
    Label(root, 14, 8, "Quor gallery", 22, 1);
    Label(root, 16, 42, "Every control of the framework, drawn in software: one program on the desktop and in a browser.", 14, 0,
          kSoftInk);
    const QuorZone &inside = root.GetChildZone();
    status = Label(root, 16, inside.GetZoneH() - 30, "", 14, 1, 0xFF1E5AA0);
    status->SetSize(inside.GetZoneW() - 32, status->GetZoneH());
  }

  // --- Printing the window ------------------------------------------------------------
  void AddPrintButton(QuorWindowObj &root) {
    QuorButtonObj *print = Button(root, 862, 14, 110, 30, "Print");
    print->SetHint("Prints the window on the default printer");
    print->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnPrint>);
  }

  // The whole window, as the root surface holds it, on one page of the default
  // printer, lying across the paper when it is wider than high. The root
  // surface is as large as the screen: only the window's part of it is printed.
  void OnPrint(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    auto *system = dynamic_cast<QuorSystemPC *>(Quor::GetSystem());
    if (!system) return;
    system->GetPrinters();  // again, for printers added or removed since
    const std::string name = system->GetPrinter(Quor::GetPrinterNum(nullptr, true))->GetName().GetString();
    if (name == "No Printers") {
      Say("No printer to print on.");
      return;
    }
    const QuorDrawSurface *root = Quor::GetRootSurface();
    const QuorWindowObj *shown = Quor::GetRootWindow();
    const int left = std::max(0, shown->GetZoneX()), top = std::max(0, shown->GetZoneY());
    const int width = std::min(shown->GetZoneW(), root->GetWidth() - left);
    const int height = std::min(shown->GetZoneH(), root->GetHeight() - top);
    if (width <= 0 || height <= 0) return;
    QuorDrawSurface window;
    window.Init(width, height);
    for (int y = 0; y < height; y++) std::copy_n(root->GetRawPtr(left, top + y), width, window.GetRawPtr(0, y));

    std::unique_ptr<QuorPrintJob> job(system->AllocPrintJob());
    if (!job->Start(name.c_str(), "Quor gallery", 1, 0.5, 0.5, 0.5, 0.5, &window, width > height)) {
      Say("The printer " + name + " cannot be used.");
      return;
    }
    job->StartPage();
    job->PrintSurface(&window);
    job->EndPage();
    Say(job->End() ? "Sent the window to " + name + "." : "The printer " + name + " refused the window.");
  }

  // --- Text in both fonts ----------------------------------------------------------
  void AddTextWindow() {
    QuorWindowObj *window = NewWindow("Text", 14, 100, 372, 166);
    int y = 4;
    for (int font = 0; font < 2; font++) {
      const char *name = font == 0 ? "Regular" : "Bold";
      const std::pair<int, const char *> samples[] = {
          {11, "Sphinx of black quartz, judge my vow"}, {14, "Sphinx of black quartz"}, {20, "Judge my vow"}};
      for (const auto &sample : samples) {
        const std::string text = std::string(name) + " " + std::to_string(sample.first) + ": " + sample.second;
        Label(*window, 6, y, text.c_str(), sample.first, font);
        y += sample.first + 7;
      }
    }
    Label(*window, 6, y + 2, "UTF-8: déjà vu, Grüße, ½ × ¾", 13, 0, kSoftInk);
  }

  // --- Buttons ---------------------------------------------------------------------
  void AddButtonWindow() {
    QuorWindowObj *window = NewWindow("Buttons", 400, 100, 372, 104);
    QuorButtonObj *press = Button(*window, 10, 12, 110, 30, "Press me");
    press->SetHint("A push button: click it, or press space or return while it has the focus");
    press->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnPress>);
    QuorButtonObj *disabled = Button(*window, 130, 12, 110, 30, "Disabled");
    disabled->SetEnabled(false);
    QuorButtonObj *flat = Button(*window, 250, 12, 110, 30, "Flat");
    flat->SetFramed(false);
    flat->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnPress>);
    folderIcon.SetFilename("_folder.gif");
    QuorButtonObj *picture = Button(*window, 10, 56, 44, 40, "");
    picture->SetImage(&folderIcon);
    picture->SetHint("A button showing a picture");
    picture->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnPress>);
    pressCount = Label(*window, 70, 66, "Not pressed yet", 14, 0, kSoftInk);
  }

  void OnPress(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    presses++;
    const std::string text = "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
    pressCount->GetText().SetString(text.c_str());
    auto *button = static_cast<QuorButtonObj *>(event.GetObj());
    const char *caption = button->GetImage() ? "the picture button" : button->GetCaption().GetString().GetString();
    Say(std::string("You pressed ") + caption + ".");
  }

  // --- Input boxes ------------------------------------------------------------------
  void AddInputWindow() {
    QuorWindowObj *window = NewWindow("Input boxes", 14, 308, 372, 226);
    Label(*window, 6, 8, "Name", 13, 0, kSoftInk);
    QuorInputBoxObj *name = InputBox(*window, 96, 6, 264, 24, "Ada Lovelace");
    name->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnInput>);
    Label(*window, 6, 40, "Password", 13, 0, kSoftInk);
    QuorInputBoxObj *password = InputBox(*window, 96, 38, 264, 24, "secret");
    password->SetPassword(true);
    Label(*window, 6, 72, "Number", 13, 0, kSoftInk);
    QuorInputBoxObj *number = InputBox(*window, 96, 70, 120, 24, "1234567");
    number->SetInputType(INPUTTYPE_INTEGER);
    number->SetThousands(true);
    number->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnInput>);
    QuorInputBoxObj *notes = InputBox(*window, 6, 104, 354, 114,
                                      "Several lines, wrapped at the box's width. Select text with the mouse or "
                                      "shift and the arrows; copy, cut and paste with ctrl+C, ctrl+X and ctrl+V, "
                                      "also between this box and the others.");
    notes->SetMultiLine(true);
    notes->SetWordWrap(true);
    notes->SetShowScrollBars(true);
    notes->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnInput>);
  }

  void OnInput(QuorEvent &event) {
    const int code = event.GetEvent();
    if (code != EVENT_AFTERUPDATE && code != EVENT_ENTER) return;
    auto *box = static_cast<QuorInputBoxObj *>(event.GetObj());
    std::string text = box->GetString().GetString();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    Say("You typed: " + text);
  }

  // --- Scroll bars and spins -------------------------------------------------------
  void AddScrollAndSpinWindow() {
    QuorWindowObj *window = NewWindow("Scroll bars and spins", 400, 246, 372, 116);
    horizontal = Make<QuorScrollBarObj>();
    horizontal->SetHorz();
    horizontal->SetZone(10, 10, 300, 18);
    horizontal->SetArrowStep(1);
    horizontal->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnScroll>);
    window->AddObject(horizontal);
    vertical = Make<QuorScrollBarObj>();
    vertical->SetVert();
    vertical->SetZone(344, 6, 18, 110);
    vertical->SetArrowStep(1);
    vertical->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnScroll>);
    window->AddObject(vertical);
    scrollValue = Label(*window, 10, 34, "", 13, 0, kSoftInk);
    ShowScroll();

    spin = Make<QuorSpinTextObj>();
    spin->SetZone(10, 72, 150, 28);
    spin->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnSpin>);
    window->AddObject(spin);
    ShowSpin();

    copies = Make<QuorSpinInputObj>();
    copies->SetZone(180, 72, 130, 28);
    copies->SetInputType(INPUTTYPE_INTEGER);
    copies->SetMaxLen(3);
    copies->SetString("12");
    copies->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnCopies>);
    window->AddObject(copies);
  }

  void ShowScroll() {
    horizontal->SetValues(scrollX, 20, 100 - 20 - scrollX);
    vertical->SetValues(scrollY, 25, 100 - 25 - scrollY);
    const std::string text = "Across " + std::to_string(scrollX) + " of 80, down " + std::to_string(scrollY) + " of 75";
    scrollValue->GetText().SetString(text.c_str());
  }

  void OnScroll(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    int &value = event.GetObj() == horizontal ? scrollX : scrollY;
    const int last = event.GetObj() == horizontal ? 80 : 75;
    value = std::max(0, std::min(last, value + event.GetDataWord(0)));
    ShowScroll();
  }

  void ShowSpin() {
    static const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    spin->GetText().SetString(kMonths[month]);
  }

  void OnSpin(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    month = (month + 12 + event.GetDataWord(0)) % 12;
    ShowSpin();
    Say(std::string("The spin shows ") + spin->GetText().GetString().GetString() + ".");
  }

  // The spin input steps its number with the arrows and takes typing too.
  void OnCopies(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    const int count = std::max(0, std::min(999, std::atoi(copies->GetString().GetString()) + event.GetDataWord(0)));
    copies->SetString(std::to_string(count).c_str());
    Say("The spin input shows " + std::to_string(count) + ".");
  }

  // --- Pictures -----------------------------------------------------------------------
  void AddPictureWindow() {
    QuorWindowObj *window = NewWindow("Pictures", 400, 404, 372, 150);
    auto *viewer = Make<QuorImageObj>();
    viewer->SetZone(6, 6, 200, 138);
    if (!picturePath.empty()) viewer->SetFilename(picturePath.c_str());
    if (!viewer->IsValid()) PaintPicture(*viewer);
    viewer->ShrinkToFit();
    viewer->SetHint("A picture viewer");
    window->AddObject(viewer);

    const char *iconNames[] = {"_folder.gif", "_file.gif", "_drive.gif", "_busy.gif"};
    int x = 220;
    for (const char *name : iconNames) {
      icons.push_back(std::make_unique<QuorImage>());
      icons.back()->SetFilename(name);
      auto *icon = Make<QuorImageRefObj>();
      icon->SetImage(icons.back().get());
      icon->SetZone(x, 10, 32, 32);
      icon->SetAnimate(true);
      window->AddObject(icon);
      x += 38;
    }
    Label(*window, 218, 52, "Pictures of the skin;", 12, 0, kSoftInk);
    Label(*window, 218, 70, "the busy one spins.", 12, 0, kSoftInk);
  }

  // A picture of the program's own: soft colour bands under a sun.
  static void PaintPicture(QuorImage &picture) {
    constexpr int w = 320, h = 200;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        unsigned char *p = &rgb[(size_t(y) * w + x) * 3];
        const double sky = double(y) / h;
        int r = int(70 + 120 * sky), g = int(130 + 60 * sky), b = int(220 - 60 * sky);
        const double sun = std::hypot(x - 230.0, y - 60.0);
        if (sun < 28) {
          r = 255, g = 214, b = 90;
        } else if (sun < 40) {
          const double t = (sun - 28) / 12;
          r = int(255 * (1 - t) + r * t), g = int(214 * (1 - t) + g * t), b = int(90 * (1 - t) + b * t);
        }
        const double hill = 150 + 18 * std::sin(x / 37.0) + 8 * std::sin(x / 11.0);
        if (y > hill) r = 60, g = int(120 + 40 * std::sin(x / 23.0)), b = 70;
        p[0] = (unsigned char)r, p[1] = (unsigned char)g, p[2] = (unsigned char)b;
      }
    }
    picture.SetMemImageCopy(0, IMAGEFORMAT_RGB, w, h, 3, rgb.data());
  }

  // --- The message box and the input dialog ---------------------------------------------
  void AddDialogWindow() {
    QuorWindowObj *window = NewWindow("Dialogs", 400, 596, 372, 48);
    QuorButtonObj *ask = Button(*window, 10, 10, 170, 28, "Message box...");
    ask->SetHint("Asks a question with Yes, No and Cancel");
    ask->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnAsk>);
    QuorButtonObj *name = Button(*window, 192, 10, 170, 28, "Input dialog...");
    name->SetHint("Asks for a line of text");
    name->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnAskName>);
  }

  void OnAsk(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    // The box deletes itself as it closes; its captions follow the language.
    auto *box = new QuorMsgBoxObj(MSGBOX_YES | MSGBOX_NO | MSGBOX_CANCEL, this, &Gallery::OnAnswer, false,
                                  "Do you like the gallery?\nIts buttons speak the language chosen\n"
                                  "in the languages window.");
    box->GetTitle().SetString("A question");
  }

  static void OnAnswer(void *gallery, int result) {
    int word = -1;
    if (result == MSGBOX_YES) word = WORD_YES;
    if (result == MSGBOX_NO) word = WORD_NO;
    if (result == MSGBOX_CANCEL) word = WORD_CANCEL;
    static_cast<Gallery *>(gallery)->Say(word < 0 ? std::string("The message box was closed without an answer.")
                                                  : std::string("The message box answered ") +
                                                        Quor::GetString(word)->GetString() + ".");
  }

  void OnAskName(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    auto *dialog = new QuorInputDialogObj(this, &Gallery::OnName, "What is your name?");
    dialog->GetTitle().SetString("A line of text");
  }

  static void OnName(void *gallery, QuorString *answer, int result) {
    auto *self = static_cast<Gallery *>(gallery);
    if (result != MSGBOX_OK) {
      self->Say("The input dialog was cancelled.");
      return;
    }
    std::string name = answer->GetString();
    self->Say(name.empty() ? std::string("Hello, whoever you are!") : "Hello, " + name + "!");
  }

  // --- A scroll area: a colour chart larger than its view --------------------------------
  // One filled rectangle of the chart.
  class Swatch : public QuorObj {
   public:
    explicit Swatch(QuorColor colour) : colour(colour) {}
    void Draw() override {
      QuorRect r;
      GetCorners(r);
      Quor::DrawBox(r.lx, r.ty, r.rx, r.by, colour, 0xFF505A64, 1.0);
    }
    // The chart's cells take no input: the area scrolls under the pointer.
    bool UpdateInput() override { return false; }

   private:
    QuorColor colour;
  };

  // Hue in degrees, saturation and value in [0, 1].
  static QuorColor FromHsv(double hue, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hue / 60.0, 6.0);
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    const double m = value - c;
    return QuorRGB(int(std::lround((r + m) * 255)), int(std::lround((g + m) * 255)), int(std::lround((b + m) * 255)));
  }

  void AddScrollAreaWindow() {
    QuorWindowObj *window = NewWindow("Scrolling", 786, 100, 196, 150);
    auto *area = Make<QuorScrollAreaObj>();
    area->SetZone(4, 4, 188, 142);
    window->AddObject(area);

    static const char *const kHues[] = {"Red",  "Orange", "Yellow", "Lime",   "Green",  "Teal",
                                        "Cyan", "Azure",  "Blue",   "Violet", "Purple", "Rose"};
    constexpr int kColumns = 5, kCell = 70, kTop = 36;
    Label(*area, 10, 8, "Colour chart", 13, 1);
    for (int row = 0; row < 12; row++) {
      Label(*area, 10, kTop + row * kCell + 22, kHues[row], 12, 0, kSoftInk);
      for (int column = 0; column < kColumns; column++) {
        const double value = 1.0 - 0.16 * column;
        const QuorColor colour = FromHsv(row * 30.0, 0.75, value);
        auto *swatch = Make<Swatch>(colour);
        swatch->SetZone(80 + column * kCell, kTop + row * kCell, kCell - 10, kCell - 24);
        area->AddObject(swatch);
        char code[8];
        std::snprintf(code, sizeof code, "%06X", unsigned(colour & 0xFFFFFF));
        Label(*area, 80 + column * kCell, kTop + row * kCell + kCell - 22, code, 10, 0, kSoftInk);
      }
    }
    area->SetContentSize(80 + kColumns * kCell, kTop + 12 * kCell);
  }

  // --- The interface words in each of the six languages ----------------------------------
  void AddLanguageWindow() {
    QuorWindowObj *window = NewWindow("Languages", 14, 576, 372, 68);
    languageSpin = Make<QuorSpinTextObj>();
    languageSpin->SetZone(8, 6, 170, 26);
    languageSpin->GetText().GetString().SetEncoding(ENCODING_UTF8);
    languageSpin->SetEventHandler(this, QuorEventMethod<Gallery, &Gallery::OnLanguage>);
    window->AddObject(languageSpin);
    languageName = Label(*window, 192, 10, "", 14, 1);
    languageWords = Label(*window, 8, 42, "", 12, 0, kSoftInk);
    ShowLanguage();
  }

  // The names of the first four languages are words of the table, in the
  // language chosen; the last two have none.
  void ShowLanguage() {
    Quor::SetLanguage(language);
    const std::string name = language < 4 ? std::string(Quor::GetString(WORD_ENGLISH + language)->GetString())
                                          : "Language " + std::to_string(language + 1);
    languageSpin->GetText().SetString(name.c_str());
    languageName->GetText().SetString(Quor::GetString(WORD_LANGUAGE)->GetString());
    languageName->SizeToText();
    std::string words;
    for (int word : {WORD_OK, WORD_CANCEL, WORD_YES, WORD_NO, WORD_DONE, WORD_TODAY}) {
      if (!words.empty()) words += " \u00B7 ";
      words += Quor::GetString(word)->GetString();
    }
    languageWords->GetText().SetString(words.c_str());
    languageWords->SizeToText();
  }

  void OnLanguage(QuorEvent &event) {
    if (event.GetEvent() != EVENT_PRESSED) return;
    language = (language + kLanguages + event.GetDataWord(0)) % kLanguages;
    ShowLanguage();
  }

  std::string picturePath;
  // The pictures that buttons and picture objects show outlive those objects:
  // members go in the reverse order of these lines.
  std::vector<std::unique_ptr<QuorImage>> icons;
  QuorImage folderIcon;
  std::vector<std::unique_ptr<QuorObj>> objects;
  QuorTextObj *status = nullptr;
  // The tick boxes, radio group, drop-down, progress bar, tab set, table and list.
  GalleryChoices choices{[this](const std::string &text) { Say(text); }};
  QuorTextObj *pressCount = nullptr;
  QuorTextObj *scrollValue = nullptr;
  QuorScrollBarObj *horizontal = nullptr;
  QuorScrollBarObj *vertical = nullptr;
  QuorSpinTextObj *spin = nullptr;
  QuorSpinInputObj *copies = nullptr;
  QuorSpinTextObj *languageSpin = nullptr;
  QuorTextObj *languageName = nullptr;
  QuorTextObj *languageWords = nullptr;
  int presses = 0;
  int language = 0;
  int scrollX = 30, scrollY = 10;
  int month = 0;
};

}  // namespace

int main(int argc, char **argv) {
#ifdef QUOR_GALLERY_PRINTS
  QuorEnableCupsPrinting();
#endif
  Gallery gallery(argc > 1 ? argv[1] : nullptr);
#ifdef __EMSCRIPTEN__
  return QuorRunWebHost(kWindowWidth, kWindowHeight, "Quor gallery", [&] { return gallery.Build(); },
                        [&] { gallery.TearDown(); });
#else
  return QuorRunSDLHost(kWindowWidth, kWindowHeight, "Quor gallery", [&] { return gallery.Build(); },
                        [&] { gallery.TearDown(); });
#endif
}
