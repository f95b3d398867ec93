// clipboard_peer.h: another program on the same X display, for the clipboard
// tests: this test program started again in a helper mode that reads or fills
// the desktop clipboard through SDL. Bytes travel as hexadecimal text, so that
// no encoding stands between the two processes.
#pragma once

#include <string>

// Runs the helper mode when the arguments ask for it; its exit status, or -1
// when they do not.
//   --clipboard-peer read        prints the clipboard's text as hexadecimal
//   --clipboard-peer write HEX   fills the clipboard, prints "ready" and serves
//                                the text until its standard input closes
int RunClipboardPeer(int argc, char **argv);

std::string ToHex(const std::string &bytes);
std::string FromHex(const std::string &hex);
