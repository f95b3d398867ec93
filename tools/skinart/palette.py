"""The skin's colours: restyle the whole look from here.

Every part and icon is drawn from these names. WINDOW, SHADOW and the bevel
colours are the framework's own (the client area of a window and the raised and
sunken boxes drawn by code), so the parts are chosen to sit beside them.
"""

# Fixed by the framework.
WINDOW = (236, 233, 216)    # client area of every window
SHADOW = (172, 168, 153)    # shadow of the raised and sunken boxes
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# Title bar and window frame. The title strip runs TITLE_TOP to TITLE_BOTTOM
# between a lighter first row and the line round the client area; the frame
# continues the strip's last colour down the sides.
EDGE = (24, 58, 120)         # outer line round the whole window
TITLE_SHINE = (122, 170, 236)
TITLE_TOP = (84, 140, 222)
TITLE_BOTTOM = (44, 100, 190)
FRAME = TITLE_BOTTOM
INNER = (30, 74, 152)        # line round the client area

# Buttons on the title bar: plates of white laid over the strip.
PLATE = 0.16                 # how much white a plate mixes in
PLATE_LIT = 0.40             # ... when the pointer is over it
PLATE_RIM = 0.30             # its 1-pixel rim
PLATE_RIM_LIT = 0.70
CLOSE_TOP = (226, 92, 72)
CLOSE_BOTTOM = (192, 56, 44)
CLOSE_LIT_TOP = (252, 146, 118)
CLOSE_LIT_BOTTOM = (238, 94, 70)
CLOSE_RIM = (138, 36, 30)
GLYPH = WHITE

# Controls: tabs, scroll bars, ticks and radios.
INK = (34, 60, 116)          # ticks, radio dots, arrows, markers
ACCENT = (58, 118, 210)      # the current tab's top, selection
ACCENT_DARK = (32, 82, 168)
ACCENT_LIGHT = (128, 174, 240)
TAB_TOP = (253, 252, 248)
TAB_BOTTOM = (245, 243, 234)
TAB_RIM = (160, 156, 140)
TRACK = (246, 245, 240)
TRACK_LINE = (214, 210, 196)
THUMB = (184, 198, 224)
THUMB_RIM = (122, 144, 190)
THUMB_GRIP = (96, 120, 170)
BUTTON = (228, 232, 240)     # arrow buttons of scroll bars and drop-downs
BUTTON_RIM = (170, 180, 202)
ARROW = (62, 74, 100)
RADIO_RIM_DARK = (84, 82, 74)
RADIO_RIM_LIGHT = (214, 210, 196)
CLOSE_MARK = (92, 90, 82)
CLOSE_MARK_BACK = (216, 212, 198)
POSITIVE = (52, 150, 72)     # "new" marks and the drive light

# Icons.
FOLDER = (242, 196, 86)
FOLDER_BACK = (222, 166, 56)
FOLDER_RIM = (176, 122, 34)
PAPER = (255, 255, 255)
PAPER_RIM = (116, 122, 134)
PAPER_FOLD = (222, 226, 234)
PAPER_TEXT = (176, 186, 204)
METAL_TOP = (226, 228, 230)
METAL_BOTTOM = (168, 172, 178)
METAL_RIM = (96, 100, 108)
LOCK_TOP = (248, 202, 88)
LOCK_BOTTOM = (222, 160, 40)
LOCK_RIM = (150, 100, 20)
BUSY_LEAD = ACCENT_DARK
BUSY_TAIL = (206, 212, 222)
