#!/usr/bin/env python3
"""Writes the hand-made sequences the gui target's corpus starts from into
fuzz/corpus/gui/ (the fuzzer adds its own beside them): a click on each
object, typing, drags, the wheel, dialogs answered and escaped, handlers that
delete, resizes, the tooltip's rest and the framework closed in the middle.
The action numbers and the objects' order are those of fuzz/gui_input.cpp and
fuzz/gui_scene.cpp."""
import os

(MOVE, MOVE_ONTO, PRESS, RELEASE, CLICK, DOUBLE_CLICK, DRAG, WHEEL, KEY, TYPE, PASTE, TICK_TIME, IDLE, RESIZE,
 MESSAGE_BOX, INPUT_DIALOG, ANSWER, ARM_DELETE, REFUSE_CLOSE, CHAIN_DIALOGS, REOPEN, CLOSE) = range(22)

# Indices into the tables of gui_input.cpp.
K_UP, K_DOWN, K_PAGEUP, K_PAGEDOWN, K_LEFT, K_RIGHT, K_BACKSPACE, K_DELETE, K_HOME, K_END, K_ESCAPE, K_TAB, \
    K_BACKTAB, K_SELECTALL, K_COPY, K_PASTE, K_CUT, K_INSERT, K_RETURN = range(19)
K_SPACE = 21
E_PRESSED, E_BUTTONDOWN, E_RIGHTCLICK, E_DOUBLECLICK, E_RIGHTDOUBLECLICK, E_AFTERUPDATE, E_NOCHANGE, E_EDITSTART, \
    E_CURSORMOVED, E_CLOSE, E_MOVED, E_INPUTTICK, E_ENTER, E_HEADERCLICK, E_COLUMNSIZED, E_ADDROW = range(16)

# The scene's objects, in the order gui_scene.cpp adopts them.
STATUS, MESSAGE, DIALOG, TABS, TABLE, LIST, FORM_NAME, FORM_OK, FORM_TICK = range(9)
PRESS_BUTTON, DISABLED, FLAT, PICTURE, LABEL, BUSY, MIXED, OFF, RADIO, FRUIT, PROGRESS = range(9, 20)
NAME, LATIN, PASSWORD, INTEGER, DECIMAL, SPIN_INPUT, NOTES, READ_ONLY, WIDE = range(20, 29)
HORIZONTAL, VERTICAL, SPIN, AREA, INNER, INNER_BOX, INNER_LABEL, VIEWER, PLAIN, FADED, ICON = range(29, 40)
BUTTON_WINDOW, INPUT_WINDOW, PICTURE_WINDOW = range(40, 43)
OBJECTS = 43


def onto(index, fx=128, fy=128):
    return [MOVE_ONTO, fx, fy, index]


def click(index, fx=128, fy=128):
    return onto(index, fx, fy) + [CLICK, 0]


def key(index, modifiers=0):
    return [KEY, index, modifiers]


def typed(text):
    data = text.encode('utf-8') if isinstance(text, str) else text
    return [TYPE, len(data)] + list(data)


SEQUENCES = {
    'click-every-object': sum((click(i) for i in range(OBJECTS)), []),
    'right-click-every-object': sum((onto(i) + [CLICK, 1] for i in range(OBJECTS)), []),
    'typing': click(NAME) + typed('h\u00e9llo \u20ac\U0001F600') + key(K_BACKSPACE)
    + key(K_LEFT, 1) + key(K_COPY) + key(K_END) + key(K_PASTE) + key(K_RETURN)
    + click(NOTES, 40, 40) + typed('line\n\ttab') + key(K_UP) + key(K_PAGEDOWN, 1) + key(K_CUT) + key(K_HOME, 2)
    + key(K_PASTE) + key(K_ESCAPE) + click(INTEGER) + typed('12a-3.4') + key(K_TAB) + typed('9.5e-1x')
    + key(K_BACKTAB) + click(SPIN_INPUT, 20) + click(SPIN_INPUT, 250) + typed('1234') + key(K_RETURN),
    'bad-utf8': click(NAME) + typed(b'\xed\xa0\x80\xf4\x90\x80\x80\xc0\x80\xe0\x80\xaf\x80\xff\xf7\xbf\xbf\xbfa')
    + click(LATIN) + typed(b'\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80') + [PASTE, 6] + list(b'\xff\xc3(\x0d\x0a\x09'),
    'paste-into-every-box': sum((click(i) + [PASTE, 12] + list('1,234\tx\ny\xe9'.encode('latin-1')) + key(K_RETURN)
                                 for i in (NAME, LATIN, PASSWORD, INTEGER, DECIMAL, SPIN_INPUT, NOTES, READ_ONLY, WIDE,
                                           INNER_BOX, FORM_NAME)), []),
    'drags': onto(BUTTON_WINDOW, 60, 2) + [DRAG, 5, 20, 12] + onto(INPUT_WINDOW, 254, 254) + [DRAG, 3, 30, 30]
    + onto(HORIZONTAL, 90, 128) + [DRAG, 4, 9, 0] + onto(VERTICAL, 128, 80) + [DRAG, 6, 0, 7]
    + onto(NOTES, 10, 20) + [DRAG, 8, 12, 6] + onto(VIEWER, 60, 60) + [DRAG, 4, 0xF0, 0xF0]
    + onto(TABLE, 60, 8) + [DRAG, 3, 10, 0] + onto(FRUIT) + [DRAG, 4, 0, 20] + onto(AREA, 250, 200) + [DRAG, 5, 0, 9],
    'wheel': sum((onto(i) + [WHEEL, w] for i in (NOTES, LIST, TABLE, AREA, VIEWER, FRUIT, READ_ONLY)
                  for w in (0, 1, 6, 12, 13)), []),
    'dialogs': [MESSAGE_BOX, 7, ANSWER, 1, MESSAGE_BOX, 31, ANSWER, 3, INPUT_DIALOG] + typed('Ada') + key(K_RETURN)
    + [INPUT_DIALOG] + key(K_ESCAPE) + key(K_ESCAPE) + click(MESSAGE) + key(K_ESCAPE) + click(DIALOG)
    + [ANSWER, 1, CHAIN_DIALOGS, MESSAGE_BOX, 2, ANSWER, 0, ANSWER, 0],
    'close-with-dialogs-open': [CHAIN_DIALOGS, MESSAGE_BOX, 3, INPUT_DIALOG] + typed('half') + [CLOSE],
    'close-first-with-dialogs-open': [1, MESSAGE_BOX, 3, INPUT_DIALOG, IDLE, 3],
    'handlers-delete': [ARM_DELETE, PRESS_BUTTON, E_PRESSED] + click(PRESS_BUTTON)
    + [ARM_DELETE, NAME, E_AFTERUPDATE | 16] + click(NAME) + typed('x') + key(K_RETURN)
    + [ARM_DELETE, LIST, E_DOUBLECLICK] + onto(LIST, 40, 20) + [DOUBLE_CLICK]
    + [ARM_DELETE, PICTURE_WINDOW, E_CLOSE] + onto(PICTURE_WINDOW, 250, 1) + [CLICK, 0]
    + [ARM_DELETE, TABS, E_AFTERUPDATE] + click(TABS, 90, 8) + [ARM_DELETE, FRUIT, E_AFTERUPDATE | 16]
    + click(FRUIT) + key(K_DOWN) + key(K_RETURN),
    'refuse-close': [REFUSE_CLOSE, TABS, REFUSE_CLOSE, BUTTON_WINDOW] + onto(BUTTON_WINDOW, 250, 1) + [CLICK, 0]
    + click(TABS, 120, 8) + [REOPEN, 1],
    'resize': [RESIZE, 255, 255, RESIZE, 40, 30, RESIZE, 0, 0, RESIZE, 200, 180] + click(NOTES),
    'tooltips-and-animation': onto(PRESS_BUTTON) + [TICK_TIME, 6, IDLE, 12, TICK_TIME, 14, IDLE, 3]
    + click(BUSY) + [TICK_TIME, 3, IDLE, 15] + onto(VIEWER) + [IDLE, 15],
    'keyboard-everywhere': [KEY, K_TAB, 0] * 12 + sum((key(k) for k in range(32)), [])
    + click(TABS, 30, 8) + key(K_RIGHT) + key(K_END) + key(K_DOWN) + key(K_TAB, 2) + key(K_BACKTAB, 3)
    + click(RADIO) + key(K_DOWN) + key(K_SPACE) + click(TABLE, 100, 100) + key(K_DOWN, 1) + key(K_SELECTALL)
    + key(K_RETURN),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'gui')
    os.makedirs(folder, exist_ok=True)
    for name, actions in SEQUENCES.items():
        # The first byte holds the options; the close-first sequence carries its own.
        data = bytes(actions if name.startswith('close-first') else [0] + actions)
        with open(os.path.join(folder, 'seed-' + name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
