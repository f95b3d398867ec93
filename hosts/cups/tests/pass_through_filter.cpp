// The filter of the test scheduler's queues: hands the document on unchanged,
// so that the queue's file device receives exactly what the job sent. A CUPS
// filter is called as: queue job user title copies options [file]; without the
// file it reads standard input.
#include <cstdio>

int main(int argc, char **argv) {
  FILE *input = argc > 6 ? fopen(argv[6], "rb") : stdin;
  if (!input) return 1;
  char buffer[65536];
  size_t length;
  while ((length = fread(buffer, 1, sizeof buffer, input)) > 0) {
    if (fwrite(buffer, 1, length, stdout) != length) return 1;
  }
  return ferror(input) || fflush(stdout) != 0 ? 1 : 0;
}
