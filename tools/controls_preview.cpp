// controls_preview: draws every control of the framework through the
// framework itself (Quor::Init, the objects, the draw pass) and writes one PNG
// of each, for docs/controls.md: the button, the text label, the input box,
// the scroll bar, the spin label and spin input, the picture objects, the
// scroll area, the message box and input dialog, the tick box, the radio
// group, the drop-down list (closed and open), the tab set, the progress bar,
// the list and the table.
//
//   controls_preview [OUTPUT-DIR]     (default docs/controls; it must exist)
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quorframework.h"

namespace {

// Each picture goes through the same steps: build a scene on the framework's root surface, redraw,
// cut out a rectangle and write it as a PNG. Shoot does this for controls in a temporary window
// and a lambda in ShootAll does it for the two dialogs; both use RedrawAll and then Save. Controls
// built by Make belong to the shared objects vector, which Shoot empties after each picture, so
// pointers to them last for one scene only. A failed write adds to failures and the run goes on;
// main turns that count into the exit code.
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr QuorColor kInk = 0xFF202830;

std::string outputDir = "docs/controls";
int failures = 0;

// The right and bottom edges of r are exclusive, so {0, 0, 380, 50} gives 380 x 50 pixels. Nothing
// here clips r: it must lie inside the root surface.
bool WritePng(const std::string &path, const QuorRect &r) {
  const QuorDrawSurface *root = Quor::GetRootSurface();
  const int width = r.rx - r.lx, height = r.by - r.ty;
  // The cast comes first so that the whole product is worked out in size_t rather than int.
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const QuorColor c = *root->GetRawPtr(r.lx + x, r.ty + y);
      unsigned char *p = &rgb[(size_t(y) * width + x) * 3];
      // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
      // kInk, 0xFF202830, becomes the bytes 0x20, 0x28, 0x30.
      p[0] = (unsigned char)(c >> 16), p[1] = (unsigned char)(c >> 8), p[2] = (unsigned char)c;
    }
  png_image image;
  // libpng's simplified API wants the structure zeroed, with its opaque pointer null, before the
  // version and the other fields are set.
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows are packed with no padding, which is how rgb
  // was filled. The call returns 0 on failure.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

void RedrawAll() {
  // The whole screen is marked, not just the area of the next picture, so the result does not
  // depend on what earlier scenes left marked.
  Quor::Dirty({0, 0, kScreenWidth, kScreenHeight});
  QuorRect changed = {0, 0, 0, 0};
  Quor::Draw(changed);
}

// A failed write does not stop the run: the remaining pictures are still tried. Paths written go
// to stdout and errors to stderr, so the output can be used as a list of files.
void Save(const char *name, const QuorRect &r) {
  const std::string path = outputDir + "/" + name + ".png";
  if (!WritePng(path, r)) {
    fprintf(stderr, "controls_preview: cannot write %s\n", path.c_str());
    failures++;
    return;
  }
  printf("%s\n", path.c_str());
}

// The objects of one picture, deleted after it.
std::vector<std::unique_ptr<QuorObj>> objects;

template <class T>
T *Make(QuorContainerObj &parent, int x, int y, int w, int h) {
  // The vector owns the object; the parent and the caller get plain pointers, which must not be
  // used once objects is cleared.
  objects.push_back(std::make_unique<T>());
  T *object = static_cast<T *>(objects.back().get());
  object->SetZone(x, y, w, h);
  parent.AddObject(object);
  return object;
}

// One picture: a frameless window of the window colour, w x h, at the top
// left of the screen holding what build makes; before the shot, prepare runs
// (to open a list, say).
void Shoot(const char *name, int w, int h, const std::function<void(QuorWindowObj &)> &build,
           const std::function<void()> &prepare = nullptr) {
  QuorWindowObj window;
  window.SetFramed(false);
  window.SetZone(0, 0, w, h);
  build(window);
  Quor::AddWindow(&window);
  // This runs after the window has joined the framework and before the redraw, so whatever it
  // opens or changes is in the picture.
  if (prepare) prepare();
  RedrawAll();
  Save(name, {0, 0, w, h});
  // The order matters: active objects are cleared while the controls still exist, because scenes
  // make some of them current, and only then are the controls deleted.
  Quor::ClearActiveObjs();
  objects.clear();
  // The window is a local variable, so it has to be closed before this function returns.
  Quor::CloseWindow(&window);
}

QuorTextObj *Label(QuorContainerObj &parent, int x, int y, const char *text, int size = 12) {
  // The zone starts empty because the size is not known yet; SizeToText sets it, and so has to
  // come after the font size and the string.
  QuorTextObj *label = Make<QuorTextObj>(parent, x, y, 0, 0);
  label->GetText().SetFontSize(size);
  label->GetText().SetColour(kInk);
  label->GetText().SetString(text);
  label->SizeToText();
  return label;
}

// A picture of the tool's own: a sky, a sun and hills.
void PaintPicture(QuorImage &picture, int w, int h) {
  std::vector<unsigned char> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      unsigned char *p = &rgb[(size_t(y) * w + x) * 3];
      // The value runs from 0 at the top to just under 1 at the bottom. Halfway down it is 0.5,
      // which gives the colour 130, 160, 190.
      const double sky = double(y) / h;
      int r = int(70 + 120 * sky), g = int(130 + 60 * sky), b = int(220 - 60 * sky);
      // For the 160 x 100 picture the sun is centred on (112, 30) with a radius of 14.
      if (std::hypot(x - w * 0.7, y - h * 0.3) < h * 0.14) r = 255, g = 214, b = 90;
      // The hills are tested last, so they cover whatever is behind them. At a height of 100 their
      // edge waves between y = 64 and y = 80.
      if (y > h * 0.72 + h * 0.08 * std::sin(x / 17.0)) r = 60, g = int(120 + 40 * std::sin(x / 11.0)), b = 70;
      p[0] = (unsigned char)r, p[1] = (unsigned char)g, p[2] = (unsigned char)b;
    }
  // The pixel buffer is freed when this function returns, so the image must not go on pointing at
  // it.
  picture.SetMemImageCopy(0, IMAGEFORMAT_RGB, w, h, 3, rgb.data());
}

// A few rows of files for the table.
class Files : public QuorTableSource {
 public:
  // This must match the number of rows in kCells, since GetCellText indexes the array without a
  // check. The table must likewise have no more than three columns, added in the order of the
  // array.
  int GetRowCount() override { return 5; }
  void GetCellText(int row, int column, QuorString &text) override {
    static const char *const kCells[5][3] = {{"notes.txt", "2 KB", "2026-03-02"},
                                             {"photo.jpg", "814 KB", "2026-04-17"},
                                             {"report.pdf", "96 KB", "2026-05-09"},
                                             {"song.ogg", "3.1 MB", "2026-06-21"},
                                             {"todo.md", "1 KB", "2026-07-30"}};
    text.SetString(kCells[row][column]);
  }
};

void ShootAll() {
  // These live for the whole function because buttons, picture objects and list items are given
  // their addresses.
  QuorImage folder, file, play, picture;
  folder.SetFilename("_folder.gif");
  file.SetFilename("_file.gif");
  play.SetFilename("_play.gif");
  PaintPicture(picture, 160, 100);

  Shoot("button", 380, 50, [&](QuorWindowObj &w) {
    Make<QuorButtonObj>(w, 10, 10, 90, 30)->SetCaption("Press me");
    QuorButtonObj *disabled = Make<QuorButtonObj>(w, 110, 10, 90, 30);
    disabled->SetCaption("Disabled");
    disabled->SetEnabled(false);
    QuorButtonObj *flat = Make<QuorButtonObj>(w, 210, 10, 90, 30);
    flat->SetCaption("Flat");
    flat->SetFramed(false);
    Make<QuorButtonObj>(w, 320, 10, 44, 30)->SetImage(&play);
    w.GetChild(0)->SetCurrent();
  });

  Shoot("label", 300, 40, [&](QuorWindowObj &w) { Label(w, 10, 10, "A text label: one or many lines", 14); });

  Shoot("input", 380, 150, [&](QuorWindowObj &w) {
    Make<QuorInputBoxObj>(w, 10, 10, 170, 24)->SetString("Ada Lovelace");
    QuorInputBoxObj *password = Make<QuorInputBoxObj>(w, 200, 10, 170, 24);
    password->SetPassword(true);
    password->SetString("secret");
    QuorInputBoxObj *notes = Make<QuorInputBoxObj>(w, 10, 44, 360, 96);
    notes->SetMultiLine(true);
    notes->SetWordWrap(true);
    notes->SetShowScrollBars(true);
    notes->SetString("Several lines, wrapped at the box's width. Select with the mouse or shift and the arrows; "
                     "copy, cut and paste with ctrl+C, ctrl+X and ctrl+V. A read-only box is a text viewer.");
  });

  Shoot("scrollbar", 300, 120, [&](QuorWindowObj &w) {
    QuorScrollBarObj *horizontal = Make<QuorScrollBarObj>(w, 10, 10, 240, 17);
    horizontal->SetHorz();
    horizontal->SetValues(30, 20, 50);
    Make<QuorScrollBarObj>(w, 270, 10, 17, 100)->SetValues(10, 25, 65);
  });

  Shoot("spin", 340, 48, [&](QuorWindowObj &w) {
    Make<QuorSpinTextObj>(w, 10, 10, 150, 28)->GetText().SetString("March");
    QuorSpinInputObj *count = Make<QuorSpinInputObj>(w, 180, 10, 130, 28);
    count->SetInputType(INPUTTYPE_INTEGER);
    count->SetString("12");
  });

  Shoot("picture", 300, 120, [&](QuorWindowObj &w) {
    QuorImageObj *viewer = Make<QuorImageObj>(w, 10, 10, 160, 100);
    viewer->CopyImage(picture);
    QuorImage *icons[] = {&folder, &file, &play};
    // The icons are 34 pixels apart, at x = 190, 224 and 258; the last ends at 290, which leaves a
    // 10 pixel margin.
    for (int i = 0; i < 3; i++) Make<QuorImageRefObj>(w, 190 + i * 34, 10, 32, 32)->SetImage(icons[i]);
  });

  Shoot("scrollarea", 220, 160, [&](QuorWindowObj &w) {
    QuorScrollAreaObj *area = Make<QuorScrollAreaObj>(w, 10, 10, 200, 140);
    // The content is larger than the 200 x 140 area in both directions, so there is something to
    // scroll to each way.
    area->SetContentSize(400, 300);
    for (int i = 0; i < 6; i++) {
      // Three buttons to a row: i = 4 lands at (130, 60). The third column starts at x = 250,
      // beyond the width of the area.
      QuorButtonObj *button = Make<QuorButtonObj>(*area, 10 + (i % 3) * 120, 10 + (i / 3) * 50, 100, 30);
      button->SetCaption(("Button " + std::to_string(i + 1)).c_str());
    }
  });

  Shoot("tickbox", 360, 70, [&](QuorWindowObj &w) {
    const char *captions[] = {"Not ticked", "Ticked", "Mixed", "Disabled"};
    for (int i = 0; i < 4; i++) {
      QuorTickBoxObj *box = Make<QuorTickBoxObj>(w, 10 + (i % 2) * 170, 10 + (i / 2) * 26, 150, 20);
      box->SetCaption(captions[i]);
      box->SetThreeState(true);
      box->SetState(i == 1 ? QuorTickBoxObj::TICK_ON : i == 2 ? QuorTickBoxObj::TICK_MIXED : QuorTickBoxObj::TICK_OFF);
      if (i == 3) {
        // The fourth box was given TICK_OFF just above; this replaces it, so the disabled box is
        // shown ticked.
        box->SetTicked(true);
        box->SetEnabled(false);
      }
    }
    w.GetChild(1)->SetCurrent();
  });

  Shoot("radio", 200, 80, [&](QuorWindowObj &w) {
    QuorRadioGroupObj *group = Make<QuorRadioGroupObj>(w, 10, 8, 0, 0);
    for (const char *caption : {"Small", "Medium", "Large"}) group->AddChoice(caption);
    // The group was made with an empty zone, so it is sized once its choices are in.
    group->SizeToContents();
    group->SetSelected(1);
    group->SetCurrent();
  });

  // Declared outside both lambdas because the first sets it and the second opens it. It is left
  // dangling once Shoot has deleted the controls.
  QuorDropDownObj *openDrop = nullptr;
  Shoot(
      "dropdown", 340, 150,
      [&](QuorWindowObj &w) {
        const char *fruits[] = {"Apple", "Banana", "Cherry", "Damson", "Elderberry"};
        QuorDropDownObj *closed = Make<QuorDropDownObj>(w, 10, 10, 150, 20);
        openDrop = Make<QuorDropDownObj>(w, 180, 10, 150, 20);
        for (const char *fruit : fruits) {
          closed->AddItem(fruit);
          openDrop->AddItem(fruit);
        }
        closed->SetChosen(1);
        openDrop->SetChosen(2);
        closed->SetCurrent();
      },
      [&] {
        openDrop->Open();
        // The pointer rests on the fourth item.
        QuorListObj &list = openDrop->GetList();
        list.SetCurrentRow(3);
      });

  Shoot("tabset", 340, 150, [&](QuorWindowObj &w) {
    QuorTabSetObj *tabs = Make<QuorTabSetObj>(w, 8, 6, 324, 136);
    // Pages come from the tab set and not from Make, so objects does not hold them; the controls
    // placed on a page are held there as usual.
    QuorTabPageObj *general = tabs->AddPage("General");
    tabs->AddPage("Files", true);
    tabs->AddPage("View");
    Label(*general, 10, 12, "Each page holds its own children.");
    QuorTickBoxObj *tick = Make<QuorTickBoxObj>(*general, 10, 40, 200, 20);
    tick->SetCaption("Show hidden files");
    tick->SetTicked(true);
    Make<QuorButtonObj>(*general, 10, 72, 90, 28)->SetCaption("Apply");
    tabs->SetCurrent();
  });

  Shoot("progress", 300, 64, [&](QuorWindowObj &w) {
    Make<QuorProgressObj>(w, 10, 10, 280, 18)->SetFraction(0.45);
    QuorProgressObj *busy = Make<QuorProgressObj>(w, 10, 36, 280, 18);
    busy->SetBusy(true);
  });

  Shoot("list", 220, 130, [&](QuorWindowObj &w) {
    QuorListObj *list = Make<QuorListObj>(w, 10, 10, 200, 110);
    list->AddItem("Documents", &folder);
    list->AddItem("Pictures", &folder);
    list->AddItem("notes.txt", &file);
    list->AddItem("report.pdf", &file);
    list->AddItem("song.ogg", &file);
    list->AddItem("todo.md", &file);
    list->AddItem("zebra.png", &file);
    list->SetCurrentItem(2);
    list->SetCurrent();
  });

  // The table is given a pointer to this source, so it is declared outside the lambda to outlast
  // the drawing, which happens after build has returned.
  Files files;
  Shoot("table", 400, 170, [&](QuorWindowObj &w) {
    QuorTableObj *table = Make<QuorTableObj>(w, 10, 10, 380, 150);
    table->AddColumn("Name", 130);
    table->AddColumn("Size", 80);
    table->AddColumn("Date", 110);
    table->SetOption(QuorTableObj::TABLE_MULTIPLE | QuorTableObj::TABLE_NEWROW, true);
    table->SetSource(&files);
    table->SetCurrentRow(1);
    table->SetSelected(2, true);
    table->SetCurrent();
  });

  // The dialogs place themselves in the middle of the screen.
  struct Ignore {
    // The dialogs are given a function to call with the answer; a picture needs no answer, so both
    // of these do nothing.
    static void Answer(void *, int) {}
    static void Line(void *, QuorString *, int) {}
  };
  auto shootDialog = [&](const char *name, QuorWindowObj *dialog) {
    RedrawAll();
    QuorRect r;
    dialog->GetCorners(r);
    // A margin of 8 pixels of the screen is kept on each side, so a 200 x 100 dialog gives a 216 x
    // 116 picture.
    Save(name, {r.lx - 8, r.ty - 8, r.rx + 8, r.by + 8});
    dialog->Close();
  };
  auto *box = new QuorMsgBoxObj(MSGBOX_YES | MSGBOX_NO | MSGBOX_CANCEL, nullptr, Ignore::Answer, false,
                                "Save the changes to notes.txt?");
  box->GetTitle().SetString("A question");
  shootDialog("msgbox", box);
  auto *dialog = new QuorInputDialogObj(nullptr, Ignore::Line, "What is your name?");
  dialog->GetTitle().SetString("A line of text");
  shootDialog("inputdialog", dialog);
}

}  // namespace

int main(int argc, char **argv) {
  // A single argument that starts with a dash is taken as a request for help and not as a
  // directory. Exit code 2 means wrong usage, 1 a failed start or write.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    fprintf(stderr, "Usage: controls_preview [OUTPUT-DIR]\n");
    return 2;
  }
  if (argc == 2) outputDir = argv[1];
  QuorSystemPC system;
  // The fonts must load in this order and get the numbers 0 and 1; any other result counts as a
  // failed start. The tests stop at the first failure, so no font is loaded unless Init succeeded.
  if (!Quor::Init(&system, kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight, 100) ||
      LoadFont("font.ttf") != 0 || LoadFont("fontb.ttf") != 1) {
    fprintf(stderr, "controls_preview: the framework or its fonts did not start\n");
    Quor::Close();
    return 1;
  }
  Quor::GetRootWindow()->GetTitle().SetString("Controls");
  ShootAll();
  Quor::Close();
  return failures ? 1 : 0;
}
