// Quor::Init and Quor::Close: the framework's state made and taken down in a
// fixed order, with progress written to quor.log. This is the one place that
// starts every layer, so it sits above them all.
#include "datahandle.h"
#include "quor.h"
#include "quor_date.h"
#include "quor_input_state.h"
#include "quor_runtime.h"
#include "quor_screen.h"
#include "quor_surface.h"
#include "quor_translation.h"
#include "quorfont.h"
#include "quorfont_random.h"
#include "quorimage.h"
#include "quorobj_framework.h"
#include "quorobj_window.h"
#include "quorskin.h"

namespace {

void StirRandomPool(QuorRandom &pool);

}  // namespace

bool Quor::Init(QuorSystem *system, int width, int height, int screenwidth, int screenheight,
                int imagecachelimit) {
  SetSystem(system);

  QuorTranslationTable &translations = QuorGetTranslations();
  translations.Load(QuorBuiltInTranslations());
  Assert(translations.GetNumLanguages() == 6, "Number of Languages Mismatch!");

  DataHandle::InitArchiveList();

  Trace(" Quor::Init(%d,%d,%d,%d)\n", width, height, screenwidth, screenheight);
  Trace(" Calling InitFontEngine()\n");
  if (!InitFontEngine()) {
    Trace(" InitFontEngine() - Init failure, aborting!\n");
    // Pictures still work without fonts: the image cache and the clip they
    // need are set up all the same, so that no later call finds them unmade.
    QuorImage::GetSizeCache().Init(16, 12);
    QuorImage::InitImageCache(imagecachelimit);
    SetClipCount(1);
    ResetClip();
    return false;
  }

  // Input and drawing state: no draw pass counted, point-sampled scaling off,
  // the mouse cursor the arrow, no keys queued, the mouse at rest.
  QuorResetDrawState();
  QuorImage::SetFastDraw(false);
  ResetMouseCursor();
  QuorResetInputState();
  QuorResetToolTip();

  translations.SetLanguage(0);

  QuorSetScreenSize(screenwidth, screenheight);
  SetSizeCacheFile(nullptr);
  QuorImage::GetSizeCache().Init(16, 12);
  QuorImage::InitImageCache(imagecachelimit);

  // The default skin opens the archive compiled into the program and registers
  // it, so that its entry names resolve like file names from here on.
  SetSkin(new QuorDefaultSkin);

  QuorRandom *pool = new QuorRandom;
  pool->Clear();
  StirRandomPool(*pool);
  SetRandomPool(pool);

  QuorDrawSurface *root = GetRootSurface();
  root->Init(screenwidth, screenheight);
  SetCurrentSurface(root);

  ClearActiveObjs();

  ResetDirtyList({0, 0, screenwidth, screenheight});
  SetClipCount(1);
  ResetClip();

  ClearUpdateCallbacks();
  SetDefaultTextSize(16);

  Trace(" Allocating Root Render Objects()\n");
  QuorBackgroundObj *background = new QuorBackgroundObj;
  QuorWindowObj *rootWindow = new QuorWindowObj;
  QuorSetRootObjects(background, rootWindow);
  rootWindow->SetSystemWindow(true);
  rootWindow->SetButtons(WINDOWBUTTON_CLOSE | WINDOWBUTTON_MINIMIZE);
  background->SetPos(0, 0);
  background->SetSize(screenwidth, screenheight);
  // Centred on the screen (the divisions truncate toward zero). The root window
  // is bound: these move and size the platform window, and the size it
  // reports back is the root window's.
  rootWindow->SetPos((screenwidth - width) / 2, (screenheight - height) / 2);
  rootWindow->SetSize(width, height);
  background->AddObject(rootWindow);

  Trace(" Sucessful Quor Initialization\n");
  return true;
}

void Quor::Close() {
  Assert(!QuorUserInputCallbackSet(), "User Input callback should be disabled first!");
  QuorBackgroundObj *background = GetBackground();
  QuorWindowObj *rootWindow = GetRootWindow();
  if (background) background->CloseAll();
  ClearUpdateCallbacks();
  delete rootWindow;
  delete background;
  QuorSetRootObjects(nullptr, nullptr);
  delete GetSkin();
  SetSkin(nullptr);
  delete GetRandomPool();
  SetRandomPool(nullptr);
  CloseFontEngine();
  DataHandle::PurgeArchiveList();
}

namespace {

// Stirs the date and time texts into the pool 25 times, drawing 4 bytes after
// each round so that every round mixes the pool again.
void StirRandomPool(QuorRandom &pool) {
  QuorDate now;
  now.SetToday();
  QuorString text;
  unsigned char dropped[4];
  for (int round = 0; round < 25; round++) {
    now.LongDate(text);
    pool.AddEntropy(text.GetString(), int(text.GetLen()));
    now.Time(text, false);
    pool.AddEntropy(text.GetString(), int(text.GetLen()));
    pool.GetRandom(dropped, sizeof dropped);
  }
}

}  // namespace
