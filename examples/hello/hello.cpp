// hello: the smallest Quor application. It starts the framework, loads a
// picture (a file, or an entry of an archive the framework knows), draws it
// scaled onto a surface of its own and writes that surface out as a JPEG.
//
//   hello PICTURE OUTPUT.jpg [SCALE]
#include <cstdio>
#include <cstdlib>

#include <quor/quorframework.h>

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: hello PICTURE OUTPUT.jpg [SCALE]\n");
    return 2;
  }
  const char *input = argv[1], *output = argv[2];
  double scale = argc > 3 ? atof(argv[3]) : 0.5;
  if (scale <= 0) {
    fprintf(stderr, "hello: the scale must be greater than 0\n");
    return 2;
  }

  // The system object stands for the desktop; this program opens no window.
  QuorSystemPC system;
  Quor::Init(&system, 0, 0, 0, 0, 100);

  int status = 1;
  {
    QuorImage picture;
    picture.SetFilename(input);
    if (!picture.IsValid()) {
      fprintf(stderr, "hello: cannot read '%s'\n", input);
    } else {
      int width = int(picture.GetImageWidth() * scale), height = int(picture.GetImageHeight() * scale);
      if (width < 1) width = 1;
      if (height < 1) height = 1;

      // A grey canvas, the picture drawn over it through its alpha.
      QuorDrawSurface canvas;
      canvas.Init(width, height);
      canvas.Clear(QuorRGB(200, 200, 200));
      Quor::SetCurrentSurface(&canvas);
      Quor::ResetClip();
      picture.SetScale(double(width) / picture.GetImageWidth(), double(height) / picture.GetImageHeight());
      picture.Draw(0, 0, 0);
      Quor::SetCurrentSurface(Quor::GetRootSurface());

      // The canvas's pixels lent to an image, which knows how to write a JPEG.
      QuorImage result;
      result.SetMemImage(0, IMAGEFORMAT_QUORCOLOR, unsigned(width), unsigned(height), 4,
                         reinterpret_cast<unsigned char *>(canvas.GetRawPtr(0, 0)));
      if (result.SaveJPG(output, 90)) {
        printf("hello: %s (%u x %u) drawn at %g into %s (%d x %d)\n", input, picture.GetImageWidth(),
               picture.GetImageHeight(), scale, output, width, height);
        status = 0;
      } else {
        fprintf(stderr, "hello: cannot write '%s'\n", output);
      }
    }
  }

  Quor::Close();
  return status;
}
