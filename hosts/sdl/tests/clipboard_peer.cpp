// The helper modes of the test program that stand for another program sharing
// the desktop clipboard.
#include "clipboard_peer.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

int ReadClipboard() {
  char *text = SDL_GetClipboardText();
  printf("%s\n", ToHex(text ? text : "").c_str());
  SDL_free(text);
  return 0;
}

// An X selection lives only while its owner answers for it, so the helper keeps
// handling SDL's events (which answer the requests) until it is told to stop.
int ServeClipboard(const std::string &bytes) {
  if (SDL_SetClipboardText(bytes.c_str()) != 0) return 1;
  // Asking takes a round trip to the X server, so the server has made this
  // process the owner before anyone hears "ready".
  if (!SDL_HasClipboardText()) return 1;
  printf("ready\n");
  fflush(stdout);
  for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 30000;) {
    SDL_PumpEvents();
    pollfd input = {0, POLLIN, 0};
    if (poll(&input, 1, 10) > 0) {
      char ignored[64];
      if (read(0, ignored, sizeof ignored) <= 0) break;
    }
  }
  return 0;
}

}  // namespace

std::string ToHex(const std::string &bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

std::string FromHex(const std::string &hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

int RunClipboardPeer(int argc, char **argv) {
  if (argc < 3 || strcmp(argv[1], "--clipboard-peer") != 0) return -1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "clipboard peer: %s\n", SDL_GetError());
    return 1;
  }
  int status = 2;
  if (strcmp(argv[2], "read") == 0) status = ReadClipboard();
  if (strcmp(argv[2], "write") == 0 && argc > 3) status = ServeClipboard(FromHex(argv[3]));
  SDL_Quit();
  return status;
}
