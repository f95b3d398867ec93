// skin_preview: draws a picture of the default skin through the framework
// itself (Quor::Init, QuorDefaultSkin) and writes it as a PNG, for a person to
// judge the look: a framed window with its buttons, both scroll bars, tabs,
// tick boxes, radios, a drop-down, an arrow bar, progress blocks, busy
// stripes and a table, and beside it small windows with each button lit.
//
//   skin_preview [OUTPUT.png] [--scale N]    (default skin-preview.png, scale 1)
//
// With --scale every pixel is written as N x N pixels.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quor.h"
#include "quor_surface.h"
#include "quorfont.h"
#include "quorfont_text.h"
#include "quorimage.h"
#include "quorskin.h"

namespace {

constexpr QuorColor kTabRim = QuorRGB(160, 156, 140);
constexpr QuorColor kTabFace = QuorRGB(245, 243, 234);
constexpr QuorColor kTrack = QuorRGB(246, 245, 240);
constexpr QuorColor kWhite = QuorRGB(255, 255, 255);
constexpr QuorColor kSelection = QuorRGB(49, 106, 197);
constexpr QuorColor kRowLine = QuorRGB(226, 224, 214);

// The fonts of the compiled archive, found by name like files.
int titleFont = -1;
int labelFont = -1;

// A line of text whose box has its top-left at (x, y) and is height high;
// the text is centred in it vertically.
void DrawLabel(int x, int y, const char *words, QuorColor colour, int height = 13, int font = labelFont,
               int size = 11) {
  if (font < 0) return;
  QuorText text;
  text.SetFontID(font);
  text.SetFontSize(size);
  text.SetColour(colour);
  text.SetVAlignment(TEXT_VALIGN_CENTRE);
  text.SetString(words);
  text.Draw(x, y, 0, height);
}

// A window and its title, which a window draws in the title strip after the
// frame, 2 pixels in from where the skin's clip for it starts.
void DrawTitledWindow(QuorSkin &skin, const QuorRect &r, const char *title, int buttons, int over) {
  skin.DrawWindow(nullptr, r, buttons, over);
  QuorRect edges;
  skin.GetWindowEdges(edges);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx + 6, r.ty, r.rx - 9, r.ty + edges.ty);
  DrawLabel(r.lx + 8, r.ty, title, kWhite, edges.ty, titleFont, 13);
  Quor::PopClip();
}

void DrawDesktop(int width, int height) {
  for (int y = 0; y < height; y++) {
    double t = double(y) / (height > 1 ? height - 1 : 1);
    Quor::DrawRect(0, y, width, y + 1, QuorRGB(unsigned(70 + 30 * t), unsigned(104 + 24 * t), unsigned(122 + 20 * t)));
  }
}

void DrawMainWindow(QuorDefaultSkin &skin, int ox, int oy) {
  const QuorRect r = {ox, oy, ox + 440, oy + 330};
  DrawTitledWindow(skin, r, "Quor skin preview", WINDOWBUTTON_CLOSE | WINDOWBUTTON_MINIMIZE | WINDOWBUTTON_FULLSIZE,
                   0);
  QuorRect edges;
  skin.GetWindowEdges(edges);
  const int cl = r.lx + edges.lx, ct = r.ty + edges.ty, cr = r.rx - edges.rx, cb = r.by - edges.by;
  const int bar = skin.GetScrollbarWidth();

  // Scroll bars along the right and the bottom of the client area.
  skin.DrawScrollbar(true, {cr - bar, ct, cr, cb - bar}, {cr - bar, ct + 40, cr, ct + 88}, true);
  skin.DrawScrollbar(false, {cl, cb - bar, cr - bar, cb}, {cl + 90, cb - bar, cl + 105, cb}, true);
  Quor::DrawRect(cr - bar, cb - bar, cr, cb, kTrack);

  // Tabs over a pane: the current one, one under the pointer with its close
  // mark, a plain one.
  const int tx = cl + 14, ty = ct + 14;
  const QuorRect pane = {cl + 8, ty + 18, cr - 28, ty + 128};
  Quor::DrawRect(pane.lx, pane.ty, pane.rx, pane.by, kTabRim);
  Quor::DrawRect(pane.lx + 1, pane.ty + 1, pane.rx - 1, pane.by - 1, kTabFace);
  struct Tab {
    int x, width;
    bool current, over, close;
    const char *label;
  } tabs[] = {{tx + 88, 56, false, true, true, "Files"},
              {tx + 164, 56, false, false, false, "View"},
              {tx, 70, true, false, true, "General"}};
  for (const Tab &tab : tabs) {
    skin.DrawTab(tab.x, ty, tab.width, tab.current, tab.over, tab.close);
    DrawLabel(tab.x + 4, ty - (tab.current ? 3 : 0), tab.label, QuorRGB(40, 40, 40), 18);
  }
  // The current tab opens into the pane.
  Quor::DrawRect(tx - 2, pane.ty, tx + 75, pane.ty + 1, kTabFace);

  const int px = pane.lx + 12, py = pane.ty + 12;
  // Tick boxes: plain, ticked, ticked with focus; one scaled up.
  const char *tickLabels[] = {"Off", "On", "Focus"};
  for (int i = 0; i < 3; i++) {
    skin.DrawTickBox({px, py + i * 20, px + 13, py + i * 20 + 13}, false, i > 0, i == 2);
    DrawLabel(px + 18, py + i * 20, tickLabels[i], QuorRGB(40, 40, 40));
  }
  skin.DrawTickBox({px + 70, py, px + 90, py + 20}, true, true, false);
  // Radios: plain, selected, selected with focus; one scaled up.
  const int rx0 = px + 120;
  const char *radioLabels[] = {"One", "Two", "Three"};
  for (int i = 0; i < 3; i++) {
    skin.DrawRadio({rx0, py + i * 20, rx0 + 13, py + i * 20 + 13}, false, i > 0, i == 2);
    DrawLabel(rx0 + 18, py + i * 20, radioLabels[i], QuorRGB(40, 40, 40));
  }
  skin.DrawRadio({rx0 + 70, py, rx0 + 96, py + 26}, true, true, false);
  // A drop-down: a white sunken box with the arrow at its right end; below
  // it an arrow bar.
  const int dx = px + 250, dy = py;
  Quor::DrawSunkenBox(dx, dy, dx + 96, dy + 19, kWhite);
  DrawLabel(dx + 5, dy, "Auto", QuorRGB(20, 20, 20), 19);
  skin.DrawComboArrow(dx + 96 - skin.GetComboArrowWidth() - 1, dy);
  skin.DrawArrowBar({dx, dy + 30, dx + 96, dy + 30 + skin.GetScrollbarHeight()});
  // Progress blocks and busy stripes in sunken troughs.
  const int gy = py + 66;
  Quor::DrawSunkenBox(px, gy, px + 180, gy + 18, kWhite);
  skin.DrawProgressBlocks({px + 3, gy + 3, px + 113, gy + 15});
  Quor::DrawSunkenBox(px + 196, gy, px + 376, gy + 18, kWhite);
  skin.DrawBusyStripes({px + 198, gy + 2, px + 374, gy + 16}, 7);

  // A table: header cells along the top, row headers down the side.
  const int x0 = cl + 10, y0 = pane.by + 12;
  const int cell = skin.GetRowHeaderWidth();
  Quor::DrawRect(x0, y0, x0 + 290, y0 + 18 * 5 + 16, kWhite);
  skin.DrawHeaderCell({x0, y0, x0 + cell, y0 + 16});
  const char *columns[] = {"Name", "Size", "Date"};
  for (int c = 0; c < 3; c++) {
    Quor::DrawRaisedBox(x0 + cell + c * 88, y0, x0 + cell + (c + 1) * 88, y0 + 16, false);
    DrawLabel(x0 + cell + 6 + c * 88, y0, columns[c], QuorRGB(30, 30, 30), 16);
  }
  struct Row {
    bool selected, current, newrow;
  } rows[] = {{false, false, false}, {false, true, false}, {true, true, false}, {true, false, false},
              {false, false, true}};
  for (int i = 0; i < 5; i++) {
    const int y = y0 + 16 + i * 18;
    skin.DrawRowHeader({x0, y, x0 + cell, y + 18}, rows[i].selected, rows[i].current, rows[i].newrow);
    Quor::DrawRect(x0 + cell, y, x0 + 289, y + 17, rows[i].selected ? kSelection : kWhite);
    Quor::DrawRect(x0 + cell, y + 17, x0 + 289, y + 18, kRowLine);
    if (!rows[i].newrow) {
      std::string label = "Row " + std::to_string(i + 1);
      DrawLabel(x0 + cell + 6, y, label.c_str(), rows[i].selected ? kWhite : QuorRGB(30, 30, 30), 17);
    }
  }
  skin.DrawRowMarker({x0 + 300, y0 + 16, x0 + 325, y0 + 56});
}

void DrawPreview(QuorDefaultSkin &skin, int width, int height) {
  DrawDesktop(width, height);
  DrawMainWindow(skin, 12, 12);
  // Small windows with each button lit, and one with only a close button.
  struct Small {
    int over, buttons;
    const char *title;
  } small[] = {{WINDOWBUTTON_CLOSE, 7, "Close lit"},
               {WINDOWBUTTON_FULLSIZE, 7, "Full size lit"},
               {WINDOWBUTTON_MINIMIZE, 7, "Minimise lit"},
               {0, WINDOWBUTTON_CLOSE, "Close only"}};
  for (int i = 0; i < 4; i++)
    DrawTitledWindow(skin, {466, 12 + i * 78, 466 + 240, 12 + i * 78 + 66}, small[i].title, small[i].buttons,
                     small[i].over);
  // The minimised-window picture with its title over it.
  skin.GetPart(SKINPART_MINIMIZED).Draw(0, 466, 330);
  DrawLabel(474, 330, "Minimised", kWhite, 31, titleFont, 13);
}

bool WritePng(const QuorDrawSurface &surface, int scale, const char *path) {
  const int width = surface.GetWidth() * scale, height = surface.GetHeight() * scale;
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      QuorColor c = *surface.GetRawPtr(x / scale, y / scale);
      unsigned char *p = &rgb[(size_t(y) * width + x) * 3];
      p[0] = (unsigned char)(c >> 16);
      p[1] = (unsigned char)(c >> 8);
      p[2] = (unsigned char)c;
    }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char **argv) {
  const char *output = "skin-preview.png";
  int scale = 1;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      scale = atoi(argv[++i]);
    } else if (argv[i][0] == '-') {
      fprintf(stderr, "Usage: skin_preview [OUTPUT.png] [--scale N]\n");
      return 2;
    } else {
      output = argv[i];
    }
  }
  if (scale < 1 || scale > 8) {
    fprintf(stderr, "skin_preview: the scale must be 1 to 8\n");
    return 2;
  }

  if (!Quor::Init(nullptr, 0, 0, 0, 0, 100)) {
    fprintf(stderr, "skin_preview: the framework did not start\n");
    Quor::Close();
    return 1;
  }
  QuorDefaultSkin &skin = *static_cast<QuorDefaultSkin *>(Quor::GetSkin());
  titleFont = LoadFont("fontb.ttf");
  labelFont = titleFont;
  QuorDrawSurface surface;
  surface.Init(720, 372);
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();
  DrawPreview(skin, surface.GetWidth(), surface.GetHeight());
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  bool written = WritePng(surface, scale, output);
  Quor::Close();
  if (!written) {
    fprintf(stderr, "skin_preview: cannot write '%s'\n", output);
    return 1;
  }
  return 0;
}
