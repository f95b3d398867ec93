/* show_pictures: prints the name, width and height of each array that the
   build made from pictures/, and checks a few pixels whose colours are known
   (make_pictures.py drew them). Exit status 1 when one is not as expected. */
#include <stdio.h>
#include <stdlib.h>

#include "pictures.h"

struct picture {
  const char *name;
  const u16 *array;
  int width, height;
};

static const struct picture pictures[] = {
    {"arrow", arrow, ARROW_WIDTH, ARROW_HEIGHT},
    {"logo", logo, LOGO_WIDTH, LOGO_HEIGHT},
    {"splash", splash, SPLASH_WIDTH, SPLASH_HEIGHT},
    {"status_icon", status_icon, STATUS_ICON_WIDTH, STATUS_ICON_HEIGHT},
    {"tiles", tiles, TILES_WIDTH, TILES_HEIGHT},
};

static int failures = 0;

/* The value of pixel (x, y) of an array, y counted from the top: the pixels
   run column by column from the left, each column from the bottom row up. */
static unsigned pixel(const u16 *array, int x, int y) {
  int height = array[1];
  return array[2 + x * height + (height - 1 - y)];
}

/* A colour as the arrays hold it: RGB565 with its two bytes exchanged. */
static unsigned rgb(unsigned r, unsigned g, unsigned b) {
  unsigned v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
  return ((v & 0xFFu) << 8) | (v >> 8);
}

static void expect(const char *name, const u16 *array, int x, int y, unsigned want) {
  unsigned got = pixel(array, x, y);
  if (got != want) {
    printf("%s: pixel (%d, %d) is %u, not %u\n", name, x, y, got, want);
    failures++;
  }
}

/* Within 16 of each 8-bit channel: for the photo, which JPEG keeps only nearly. */
static void expect_near(const char *name, const u16 *array, int x, int y, unsigned r, unsigned g, unsigned b) {
  unsigned v = pixel(array, x, y);
  unsigned native = ((v & 0xFFu) << 8) | (v >> 8);
  int gr = (int)((native >> 11) << 3), gg = (int)(((native >> 5) & 63) << 2), gb = (int)((native & 31) << 3);
  if (abs(gr - (int)r) > 16 || abs(gg - (int)g) > 16 || abs(gb - (int)b) > 16) {
    printf("%s: pixel (%d, %d) is (%d, %d, %d), not near (%u, %u, %u)\n", name, x, y, gr, gg, gb, r, g, b);
    failures++;
  }
}

int main(void) {
  size_t i;
  for (i = 0; i < sizeof pictures / sizeof pictures[0]; i++) {
    const struct picture *p = &pictures[i];
    printf("%-12s %3d x %3d\n", p->name, p->width, p->height);
    if (p->array[0] != p->width || p->array[1] != p->height) {
      printf("%s: the array says %u x %u\n", p->name, (unsigned)p->array[0], (unsigned)p->array[1]);
      failures++;
    }
  }
  if (LOGO_WIDTH != 24 || LOGO_HEIGHT != 16 || ARROW_WIDTH != 12 || ARROW_HEIGHT != 20 || SPLASH_WIDTH != 32 ||
      SPLASH_HEIGHT != 24 || STATUS_ICON_WIDTH != 16 || STATUS_ICON_HEIGHT != 16 || TILES_WIDTH != 16 ||
      TILES_HEIGHT != 16) {
    printf("the sizes are not those of the pictures at their scales\n");
    failures++;
  }

  expect("logo", logo, 0, 0, rgb(255, 0, 0));
  expect("logo", logo, 23, 0, rgb(0, 255, 0));
  expect("logo", logo, 0, 15, rgb(0, 0, 255));
  expect("logo", logo, 22, 15, rgb(255, 255, 255));
  expect("logo", logo, 23, 15, 0); /* transparent: black */
  expect("arrow", arrow, 0, 0, 0);
  expect("arrow", arrow, 6, 12, rgb(255, 255, 0));
  expect_near("splash", splash, 6, 12, 128, 128, 128);
  expect_near("splash", splash, 26, 12, 255, 140, 0);
  expect("status_icon", status_icon, 0, 0, 0);
  expect("status_icon", status_icon, 8, 8, rgb(0, 200, 0));
  expect("tiles", tiles, 1, 1, rgb(0, 0, 0));
  expect("tiles", tiles, 5, 1, rgb(255, 255, 255));
  expect("tiles", tiles, 1, 5, rgb(255, 255, 255));
  expect("tiles", tiles, 5, 5, rgb(0, 0, 0));

  if (failures) {
    printf("%d pixels or sizes are not as expected\n", failures);
    return 1;
  }
  printf("every array is as expected\n");
  return 0;
}
