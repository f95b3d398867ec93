// rastify_run.js: one conversion with the rastify module (rastify.js), shared
// by the page's worker (rastify_worker.js) and the tests that run the module
// in Node, so that both go through the same steps.
//
// The picture is written into the module's file system under its own file
// name, in a folder of its own that is the working directory, and converted
// as `rastify <file name> <name> -s<scale>` would convert it in that folder;
// the file and the framework's log are removed afterwards, so the module
// keeps nothing of one conversion for the next.
'use strict';

// The module's folder for pictures; made once per module.
const kPictureFolder = '/pictures';
// A JavaScript string holds at most about 2^29 characters; an array text
// longer than this stays in pieces (rastifyArrayText gives null).
const kLongestText = 256 * 1024 * 1024;
// Pictures of more pixels than this get no preview (4 bytes each).
const kLargestPreview = 64 * 1024 * 1024;

// A file name the module's file system can hold as one entry: the last part
// of a path, never empty, "." or "..".
function rastifyFileName(name) {
  const base = String(name || '').split(/[\\/]/).pop();
  return base === '' || base === '.' || base === '..' ? 'picture' : base;
}

function prepare(module) {
  if (!module.FS.analyzePath(kPictureFolder).exists) module.FS.mkdir(kPictureFolder);
  module.FS.chdir(kPictureFolder);
}

function removeFile(module, path) {
  if (module.FS.analyzePath(path).exists) module.FS.unlink(path);
}

// picture: {fileName, bytes (Uint8Array or ArrayBuffer)}; name and scale as
// typed. Returns {status, pieces, length, messages, width, height}: the exit
// status rastify would give, the array text it would print as UTF-8 bytes in
// pieces (Uint8Arrays, none when it printed none) and their length in all,
// the lines it would print besides, and the output's size in pixels.
function rastifyConvert(module, picture, name, scale) {
  prepare(module);
  const fileName = rastifyFileName(picture.fileName);
  module.FS.writeFile(fileName, new Uint8Array(picture.bytes));
  const pieces = [];
  let length = 0;
  module.onArrayText = (bytes) => {
    pieces.push(bytes.slice());
    length += bytes.length;
  };
  try {
    const status = module.ccall('RastifyWebConvert', 'number', ['string', 'string', 'string'],
                                [fileName, String(name), String(scale)]);
    const messages = module.UTF8ToString(module._RastifyWebMessages() >>> 0);
    const width = module._RastifyWebWidth(), height = module._RastifyWebHeight();
    module._RastifyWebRelease();
    return {status, pieces, length, messages, width, height};
  } finally {
    module.onArrayText = null;
    removeFile(module, fileName);
    removeFile(module, 'quor.log');
  }
}

// The array text of a conversion as one string, or null when it is too long
// for one.
function rastifyArrayText(result) {
  if (result.length > kLongestText) return null;
  const decoder = new TextDecoder();
  return result.pieces.map((piece, i) => decoder.decode(piece, {stream: i + 1 < result.pieces.length})).join('') +
         decoder.decode();
}

// The array of a conversion drawn back into its pixels, as rastify-preview
// draws it: RGBA rows from the top (a Uint8ClampedArray of width x height x 4),
// each value's two bytes exchanged back into RGB565 and each channel widened to
// 8 bits by repeating its top bits. Null for an empty output or one too large
// to preview.
function rastifyPreview(result) {
  const {width, height} = result;
  if (width <= 0 || height <= 0 || width * height > kLargestPreview) return null;
  const rgba = new Uint8ClampedArray(width * height * 4);
  // The numbers after "{": width, height, then the values column by column
  // from the left, each column from the bottom up.
  let inside = false, number = -1, index = -2;
  const take = () => {
    if (number < 0) return;
    if (index >= 0 && index < width * height) {
      const value = ((number & 0xFF) << 8) | (number >> 8);
      const red = value >> 11, green = (value >> 5) & 63, blue = value & 31;
      const x = Math.floor(index / height), y = height - 1 - (index % height);
      const at = (y * width + x) * 4;
      rgba[at] = (red << 3) | (red >> 2);
      rgba[at + 1] = (green << 2) | (green >> 4);
      rgba[at + 2] = (blue << 3) | (blue >> 2);
      rgba[at + 3] = 255;
    }
    index++;
    number = -1;
  };
  for (const piece of result.pieces) {
    for (let i = 0; i < piece.length; i++) {
      const c = piece[i];
      if (!inside) {
        inside = c === 0x7B;  // {
      } else if (c >= 0x30 && c <= 0x39) {
        number = (number < 0 ? 0 : number * 10) + (c - 0x30);
      } else if (c === 0x2C) {  // ,
        take();
      } else if (c === 0x7D) {  // }
        take();
        return rgba;
      }
    }
  }
  return rgba;
}

// The name rastify suggests for a picture's file: its name without the
// extension, made into a C identifier.
function rastifySuggestName(module, fileName) {
  const base = rastifyFileName(fileName).replace(/\.[^.]*$/, '');
  return module.ccall('RastifyWebSuggestName', 'string', ['string'], [base]);
}

if (typeof module !== 'undefined' && module.exports) {
  module.exports = {rastifyConvert, rastifyArrayText, rastifyPreview, rastifySuggestName, rastifyFileName};
}
