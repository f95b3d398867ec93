// quor.h: the framework's shared header. It defines the pixel type, rectangles
// and the static Quor class through which every framework-wide operation and
// piece of state is reached (diagnostics, surfaces and clipping, the core text
// helpers, file names, URLs and base64, start-up and shut-down, the input tick,
// the draw pass and the object tree's framework-wide operations).
#pragma once

#include <cstdint>

template <typename T>
class Array;
class QuorBackgroundObj;
class QuorDrawSurface;
class QuorFace;
class QuorObj;
class QuorRandom;
class QuorSkin;
class QuorString;
class QuorSystem;
class QuorText;
class QuorWindowObj;

// A pixel: 0xFF in bits 24-31, red in 16-23, green in 8-15, blue in 0-7.
typedef uint32_t QuorColor;

constexpr QuorColor QuorRGB(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// A rectangle with exclusive right and bottom edges; empty when lx >= rx or ty >= by.
struct QuorRect {
  int lx, ty, rx, by;
};

// The mouse cursor shapes a system object shows for Quor::SetMouseCursor.
enum QuorCursorShape {
  QUORCURSOR_ARROW = 0,
  QUORCURSOR_BUSY = 1,
  QUORCURSOR_SIZE_WE = 2,    // left-right resize arrow
  QUORCURSOR_SIZE_NS = 3,    // up-down resize arrow
  QUORCURSOR_SIZE_NWSE = 4,  // diagonal resize arrow, top-left to bottom-right
  QUORCURSOR_HAND = 5,       // pointing hand
};

// The framework's key codes, as a host puts them in the key queue
// (Quor::AddKey). Codes below 256 are typed characters, each one whole
// character in ISO-8859-1 (the first 256 Unicode code points); 256 to 287 are
// the editing and navigation keys below; a typed character beyond U+00FF is
// QUORKEY_UNICODE + its code point, a range no other key uses.
enum QuorKeyCode {
  QUORKEY_UP = 256,
  QUORKEY_DOWN = 257,
  QUORKEY_PAGEUP = 258,
  QUORKEY_PAGEDOWN = 259,
  QUORKEY_LEFT = 260,
  QUORKEY_RIGHT = 261,
  QUORKEY_BACKSPACE = 262,
  QUORKEY_DELETE = 263,
  QUORKEY_HOME = 264,
  QUORKEY_END = 265,
  QUORKEY_ESCAPE = 266,
  QUORKEY_TAB = 268,      // the focus moves to the next object in tab order
  QUORKEY_BACKTAB = 269,  // shift+tab: to the previous object
  QUORKEY_SELECTALL = 270,
  QUORKEY_COPY = 283,
  QUORKEY_PASTE = 284,
  QUORKEY_CUT = 285,
  QUORKEY_INSERT = 286,  // the input box has no overwrite mode and ignores it
  QUORKEY_RETURN = 287,
  // QUORKEY_UNICODE + code point: a typed character beyond U+00FF.
  QUORKEY_UNICODE = 0x10000,
};

// Called once by Quor::FatalError, with its user data and the message plus a line break.
typedef void (*QuorFatalErrorCallback)(void *userdata, const char *text);

// Called on every input tick with the object it was registered with.
typedef void (*QuorUpdateFunction)(void *object);

class Quor {
 public:
  Quor() = delete;

  // --- Start-up and shut-down ---------------------------------------------
  // Starts the framework for an application window of width x height on a
  // screen of screenwidth x screenheight; at most imagecachelimit file pictures
  // hold decoded pixels at one time. False when the font engine cannot start
  // (pictures and data sources still work).
  static bool Init(QuorSystem *system, int width, int height, int screenwidth, int screenheight,
                   int imagecachelimit);
  static void Close();
  static int GetScreenWidth();
  static int GetScreenHeight();
  static QuorDrawSurface *GetRootSurface();

  // --- Interface words in the current language ---------------------------
  static void SetLanguage(int index);
  static QuorString *GetString(int word);

  // --- The picture size cache on disk ------------------------------------
  // Remembers the file (the caller keeps the text alive) and loads it into the
  // cache; null forgets the file.
  static void SetSizeCacheFile(const char *name);
  // Writes the cache to the remembered file; nothing when none was given.
  static void SaveSizeCache();

  // --- Diagnostics -------------------------------------------------------
  // Appends formatted text to the trace file (quor.log in the working
  // directory unless SetTraceFile chose another), opening and closing it on
  // each call; nothing while tracing is off.
  static void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
  // The trace file's path from now on (the text is copied); null turns
  // tracing off. Call it before Quor::Init to move or silence Init's own
  // lines too. Nothing else changes the choice: Init and Close keep it.
  static void SetTraceFile(const char *path);
  // Records the message in errors.txt, prints it and exits with status 1.
  [[noreturn]] static void FatalError(const char *message);
  static void Assert(bool condition, const char *message) {
    if (!condition) FatalError(message);
  }
  static void AssertFormat(bool condition, const char *format, ...)
      __attribute__((format(printf, 2, 3)));
  [[noreturn]] static void SignalError(int signal);
  // Installs (or, with a null callback, clears) the handler FatalError calls once.
  static void SetFatalErrorHandler(void *userdata, QuorFatalErrorCallback callback);

  // --- Case-insensitive helpers on C strings (ASCII only) ----------------
  static char ToLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch + ('a' - 'A')) : ch; }
  static char ToUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - ('a' - 'A')) : ch; }
  static const char *FindNoCase(const char *text, const char *part);
  static int CompareNoCase(const char *a, const char *b, unsigned n);

  // --- Whole files, through a temporary data handle: an entry of a registered
  // archive is found by name exactly like a disk file -------------------
  static uint64_t FileSize(const char *name);
  static int FileTime(const char *name);
  // The 24-bit checksum of the source; 0 when it cannot be opened.
  static unsigned FileCRC(const char *name);
  // The whole source in a new block (free it) with a 0 byte after the data, or
  // null; *size receives the length. The name is stirred into the random pool.
  static char *LoadFile(const char *name, unsigned *size);
  static bool CopyFile(const char *source, const char *destination);

  // --- Surfaces and the clip ---------------------------------------------
  static void SetCurrentSurface(QuorDrawSurface *surface);
  static QuorDrawSurface *GetCurrentSurface();
  // Makes the top clip zone and the current clip cover the whole current surface.
  static void ResetClip();
  // The current clip: the top zone clamped to the current surface.
  static const QuorRect &GetClip();
  static void GetClip(float &lx, float &ty, float &rx, float &by);
  static void GetClip(double &lx, double &ty, double &rx, double &by);
  // Number of zones on the clip stack; Quor::Init leaves one.
  static int GetClipCount();
  static void SetClipCount(int count);
  // Duplicates the top zone; the current clip does not change.
  static void PushClip();
  // Drops the top zone (never the base zone) and recomputes the current clip.
  static void PopClip();
  // Intersect the top zone with a rectangle, or move one edge inward, then
  // recompute the current clip.
  static void ShrinkClip(int lx, int ty, int rx, int by);
  static void ShrinkClipLX(int x);
  static void ShrinkClipRX(int x);
  static void ShrinkClipTY(int y);
  static void ShrinkClipBY(int y);
  // The current clip := the top zone clamped to the current surface.
  static void UpdateClip();
  // True when the rectangle lies wholly outside the current clip.
  static bool OffClip(int lx, int ty, int rx, int by);

  // --- Primitives, drawn into the current surface within the current clip --
  static void DrawRect(int lx, int ty, int rx, int by, QuorColor c);
  static void DrawRectAlpha(int lx, int ty, int rx, int by, QuorColor c, double alpha);
  static void DrawDotRect(int lx, int ty, int rx, int by, QuorColor c1, QuorColor c2);
  static void DrawBox(int lx, int ty, int rx, int by, QuorColor fill, QuorColor border, double alpha);
  static void DrawRaisedBox(int lx, int ty, int rx, int by, bool pressed);
  static void DrawSunkenBox(int lx, int ty, int rx, int by, QuorColor fill = 0xFFFFFFFF);
  static void DrawFocusRect(int lx, int ty, int rx, int by);
  static void DrawColourStrip(int lx, int ty, int rx, int by, const unsigned char *strip);
  static QuorColor *GetClippedPixel(int x, int y);
  static void DrawPixel(int x, int y, QuorColor c);
  static bool DrawLine(int x1, int y1, int x2, int y2, QuorColor c);
  static bool DrawLineAlpha(int x1, int y1, int x2, int y2, QuorColor c, double alpha);

  // --- Fonts (the font engine and text objects: quorfont.h) ----------------
  // Makes the face and pixel size current for FreeType; nothing when they are already.
  static void SelectFace(QuorFace *face, int size);
  // The font index and size every new text object starts with.
  static int GetDefaultFontID();
  static int GetDefaultTextSize();
  static void SetDefaultTextSize(int size);

  // --- Dirty areas -------------------------------------------------------
  // Records that r, in root-surface coordinates and within the root surface,
  // must be repainted (the surface being drawn into meanwhile does not matter).
  static void Dirty(const QuorRect &r);
  // Makes the list hold exactly one area (Quor::Init passes the whole screen).
  static void ResetDirtyList(const QuorRect &whole);
  // Empties the list, as a draw pass does once it has taken the areas.
  static void ClearDirtyList();
  static int GetDirtyCount();
  // Area index (0 .. GetDirtyCount() - 1) of the list, in its order.
  static const QuorRect &GetDirtyArea(int index);

  // --- The mouse cursor's shape ------------------------------------------
  // Stores the shape (QUORCURSOR_...), puts the cursor counter to 3 and asks
  // the system object to show that shape's platform cursor.
  static void SetMouseCursor(int shape);
  static int GetMouseCursor();
  static int GetCursorCounter();
  static bool GetCursorFlag();
  // Shape 0, counter 0, flag off, as Quor::Init leaves them; asks nothing of
  // the system.
  static void ResetMouseCursor();

  // --- The input tick: what the host reports --------------------------------
  // A host program's loop, once per frame: SetMouse, SetTickTime, AddKey for
  // each key pressed, UpdateInput, then Draw.
  // The pointer in root-surface coordinates, the wheel movement of this tick
  // and the two buttons' states.
  static void SetMouse(int x, int y, int wheel, bool first, bool second);
  // Milliseconds since the last tick; also runs the tooltip's hover delay.
  static void SetTickTime(int milliseconds);
  // Appends a key code to the queue; each tick consumes one key.
  static void AddKey(int code);
  static int GetKeyCount();
  // The tick: timers, the mouse's movement and clicks, then the input is
  // offered to the active object, the object with the keyboard focus and the
  // window under the mouse; then the update callbacks. False, and nothing
  // changed, when the framework lock could not be taken.
  static bool UpdateInput();
  // Moves the framework's pointer and asks the system object to move the real one.
  static void MoveMouse(int dx, int dy);
  // Moves only the framework's pointer: the platform window moved under the
  // real one, which stays where it is on the screen.
  static void OffsetMouse(int dx, int dy);
  // Called at every tick before the objects get the input; Quor::Close
  // requires it to be cleared (a null function) first.
  static void SetUserInputCallback(void *object, QuorUpdateFunction function);

  // --- The input tick: what objects read --------------------------------------
  // While the object with the keyboard focus is given the input, the mouse is
  // suppressed: every reader below but GetMouseX and GetMouseY reports 0 or false.
  static int GetMouseX();
  static int GetMouseY();
  static int GetMouseDX();
  static int GetMouseDY();
  static int GetMouseWheel();
  // Later readers in the same tick see no wheel movement.
  static void ClearMouseWheel();
  static bool GetMouseFirst();
  // The button went down (first, second, either) or up (first) in this tick.
  static bool GetMouseClickFirst();
  static bool GetMouseClickSecond();
  static bool GetMouseClick();
  static bool GetMouseReleaseFirst();
  // A release of the first button within 500 ms of the one before.
  static bool GetMouseDoubleClickFirst();
  static bool GetMouseDoubleClickSecond();
  // The pointer within the rectangle, its right and bottom edges included.
  static bool MouseOver(const QuorRect &r);
  // The first key of the queue; 0 when there is none or keys are blocked
  // (the objects under the mouse see no keys).
  static int GetKey();
  // Later readers in the same tick see no key.
  static void ClearKey();
  // Milliseconds this tick stands for; 0 for the others once an active object
  // has taken the tick.
  static int GetTickTime();
  // No key, movement or button change in the last tick.
  static bool IsIdle();
  // The text cursor's blink: its state, and whether it flipped in this tick.
  static bool GetBlink();
  static bool GetBlinkChanged();
  // Milliseconds of tick time until the blink next flips (0: the next tick
  // flips it); a host that sleeps while nothing happens wakes by then.
  static int GetBlinkDelay();
  // Set while an input box edits; read by input boxes.
  static void SetInputBoxMode(bool on);
  static bool GetInputBoxMode();
  // Modifier state the host reports with the keys (shift and control held):
  // caret moves extend the selection; home and end go to the ends of the
  // whole text. The framework reads them and never sets them.
  static void SetSelectionExtend(bool on);
  static bool GetSelectionExtend();
  static void SetWholeText(bool on);
  static bool GetWholeText();

  // --- Tooltip ----------------------------------------------------------------
  // True for the object given the input once the mouse has rested a second:
  // that object may show its tooltip with SetToolTip.
  static bool GetShowHint();
  static bool IsToolTipReady();
  // Milliseconds of resting tick time still needed before a tooltip may show;
  // -1 once it may. A host that sleeps while nothing happens wakes by then.
  static int GetToolTipDelay();
  // Shows text in a box at (x, y), kept on the root surface, in place of the
  // box shown before (whose area is redrawn); an empty text shows none. Any
  // input hides it again.
  static void SetToolTip(int x, int y, const char *text);
  static QuorText &GetToolTip();
  static const QuorRect &GetToolTipRect();

  // --- The draw pass ------------------------------------------------------------
  // Repaints every dirty area of the root surface: the object tree, then the
  // tooltip. changed grows to cover each area (an empty changed becomes the
  // first). Returns the root surface's first pixel, or null when the framework
  // lock could not be taken. With nothing dirty it draws nothing.
  static QuorColor *Draw(QuorRect &changed);
  static int GetDrawCount();
  // Traces each pass and its areas to quor.log.
  static void SetVerboseDraw(bool on);
  // Set by the system layer while it repaints at the framework's request: the
  // pass then runs without taking the framework lock.
  static void SetForcedRedraw(bool on);
  static bool GetForcedRedraw();

  // --- The object tree (quorobj.h, quorobj_window.h) ---------------------------
  // The root of the tree and the application's main window; null before
  // Quor::Init and after Quor::Close.
  static QuorBackgroundObj *GetBackground();
  static QuorWindowObj *GetRootWindow();
  // Puts the window in front of the others as the current one, gives it a
  // focus it can take, empties the active-object stack and dirties it.
  static void AddWindow(QuorObj *window);
  // Takes the window out of the background's list and empties the
  // active-object stack.
  static void CloseWindow(QuorObj *window);
  static void BringToFront(QuorObj *window);
  // The active object takes all input before any other. Pushing saves the
  // active object unless it is the one the last push saved; 64 saved objects
  // at most ("ActiveObj stack overflow").
  static void PushActiveObj(QuorObj *object);
  // Fatal "ActiveObj stack underflow" when nothing is saved.
  static void PopActiveObj();
  static QuorObj *GetActiveObj();
  static int GetActiveDepth();
  // No active object, nothing saved.
  static void ClearActiveObjs();
  // The object with the keyboard focus: the current child of the current
  // child ... of the background, down to an object that is not a container;
  // null where a container has no current child.
  static QuorObj *GetCurrentObj();
  // Functions called at the end of every input tick, in the order added.
  static void AddUpdateCallback(void *object, QuorUpdateFunction function);
  // The first one with this object and function; none is fatal "event not in list error!".
  static void DelUpdateCallback(void *object, QuorUpdateFunction function);
  // Whether the object and function are among the callbacks (Quor::Close and
  // ClearUpdateCallbacks drop them all without telling their owners).
  static bool HasUpdateCallback(void *object, QuorUpdateFunction function);
  static int GetNumUpdateCallbacks();
  static void ClearUpdateCallbacks();
  // Recomputes the child zone of every container in the tree, then dirties
  // the root window.
  static void CalcAllChildZones();

  // --- Framework lock, shared by the draw pass and the input tick ----------
  static void GetAccess();
  // Fails after at most 10 ms and then sleeps 1 ms through the system layer.
  static bool TryAccess();
  static void ReleaseAccess();

  // --- Framework-wide objects --------------------------------------------
  // The framework's random pool; null before Quor::Init and after Quor::Close.
  static QuorRandom *GetRandomPool();
  static void SetRandomPool(QuorRandom *pool);
  // The platform object given to Quor::Init; not owned by the framework.
  static QuorSystem *GetSystem();
  static void SetSystem(QuorSystem *system);
  // The skin every decorated object draws through: made by Quor::Init (after
  // the font engine), deleted by Quor::Close; null outside those.
  static QuorSkin *GetSkin();
  static void SetSkin(QuorSkin *skin);
  // Index of the first of the system object's printers named exactly name; when
  // none is, the default printer's index if usedefault, else -1 (also -1
  // without a system object).
  static int GetPrinterNum(const char *name, bool usedefault);

  // --- Dates and times: English names, durations, the zone (QuorDate: quor_date.h)
  // index 0 = Sunday .. 6 = Saturday; any other index is fatal.
  static const char *GetDayName(int index);
  static const char *GetDayShortName(int index);
  // month 1 = January .. 12 = December; any other month is fatal.
  static const char *GetMonthName(int month);
  // "1:02:05", "2:05" or "5": hours, and then minutes, only when not 0; a
  // negative duration has a minus in front ("-2:05").
  static void FormatDuration(int seconds, class QuorString &out);
  // Seconds east of Greenwich in force now; measured on the first call and
  // kept for the rest of the process.
  static int GetTimeZoneOffset();

  // --- File names, URLs and base64 ------------------------------------------
  // None of these keeps state, and an output may be the same object as an
  // input. Names and URLs are read up to their first 0 byte; the outputs take
  // the encoding tag of the path, the url, the folder (name when the folder is
  // empty) or the link.
  // folder := the path up to and including its last '\\' or '/' (after a drive
  // "X:"), name := the rest; an existing directory is all folder. Either
  // output may be null.
  static void SplitFilename(const QuorString &path, QuorString *folder, QuorString *name);
  static void ExtractPath(const QuorString &path, QuorString &folder);
  static void ExtractFilename(const QuorString &path, QuorString &name);
  // folder + '/' + name (no '/' added after a folder ending in '/' or '\\')
  // with every pair of slashes, and of backslashes, made one; an empty folder
  // gives name alone.
  static void MakeFilename(const QuorString &folder, const QuorString &name, QuorString &out);
  // "http://host/a/b.html?x=1" -> root "http://host", folder "http://host/a/";
  // a file URL ("file://C:\\docs\\x.html") also splits at backslashes.
  static void SplitURL(const QuorString &url, QuorString &root, QuorString &folder);
  // result := link resolved against the URL of the document that contains it
  // ("../", "/", "//", absolute and relative links); result takes link's tag.
  static void MakeURL(const QuorString &parent, const QuorString &link, QuorString &result);
  // MakeURL on a parent already split by SplitURL; link is tidied in place.
  static void CombineURL(const QuorString &root, const QuorString &folder, QuorString &link,
                         QuorString &result);
  // Base64 (RFC 4648 alphabet, no '=' padding) of the first count bytes of in,
  // written from out's index 0 with nothing after it; returns the number of
  // characters, ceil(8 x count / 6).
  static unsigned Base64Encode(unsigned count, const Array<char> &in, Array<char> &out);
  // The bytes of the first count characters of in: each adds 6 bits (characters
  // outside the alphabet, '=' among them, add zeros) and every 8 make a byte;
  // returns the number of bytes, 6 x count / 8.
  static unsigned Base64Decode(unsigned count, const Array<char> &in, Array<char> &out);

  // --- Colour spaces: channels are bytes, the other values 0..1 ------------
  static void RGBToHSV(int r, int g, int b, double &h, double &s, double &v);
  static void HSVToRGB(double h, double s, double v, unsigned char &r, unsigned char &g,
                       unsigned char &b);
  static void HSLToRGB(double h, double s, double l, unsigned char &r, unsigned char &g,
                       unsigned char &b);
};
