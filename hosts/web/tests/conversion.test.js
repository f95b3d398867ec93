// The rastify module of the web build, run in Node, against the native
// rastify program: for every test picture, and for a table of scales and
// names, the array text, the messages and the exit status must be the same
// bytes. The module is driven through rastify_run.js, as the page's worker
// drives it.
//
//   node --no-experimental-fetch hosts/web/tests/conversion.test.js
//
// QUOR_WEB_DIR names the web build (default build/web), QUOR_RASTIFY the
// native program (default build/release/converter/rastify).
'use strict';
const {test, before} = require('node:test');
const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repository = path.resolve(__dirname, '../../..');
const webDir = path.resolve(process.env.QUOR_WEB_DIR || path.join(repository, 'build/web'));
const nativeRastify = path.resolve(process.env.QUOR_RASTIFY || path.join(repository, 'build/release/converter/rastify'));
const pictureDir = path.join(repository, 'tests/data');

const createRastify = require(path.join(webDir, 'rastify.js'));
const {rastifyConvert, rastifyArrayText, rastifyPreview, rastifySuggestName} =
    require(path.join(webDir, 'rastify_run.js'));

// The module; a conversion that ends it (memory it cannot get) is a failure
// of that case only: the next case gets a new module.
let rastify = null;
async function module() {
  if (!rastify) rastify = await createRastify({print: () => {}, printErr: () => {}});
  return rastify;
}
before(module);

// Runs the native program on a copy of the picture, in a folder of its own,
// under the picture's file name: what the page's user would get running
// `rastify <file> <name> -s<scale>` where the picture lies.
function runNative(fileName, bytes, name, scale) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rastify-web-'));
  try {
    fs.writeFileSync(path.join(folder, fileName), bytes);
    const run = spawnSync(nativeRastify, [fileName, name, `-s${scale}`], {cwd: folder, maxBuffer: 1 << 30});
    if (run.error) throw run.error;
    return {status: run.status, array: run.stdout, messages: run.stderr.toString('utf8')};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

async function assertSameAsNative(fileName, bytes, name, scale) {
  const expected = runNative(fileName, bytes, name, scale);
  let got;
  try {
    got = rastifyConvert(await module(), {fileName, bytes}, name, scale);
  } catch (error) {
    rastify = null;
    throw error;
  }
  const what = `rastify ${fileName} ${name} -s${scale}`;
  assert.equal(got.messages, expected.messages, `${what}: the messages`);
  assert.equal(got.status, expected.status, `${what}: the exit status`);
  const array = Buffer.concat(got.pieces);
  assert.equal(array.length, got.length);
  assert.ok(array.equals(expected.array), `${what}: the array text differs`);
  return got;
}

function testPictures() {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (/\.(gif|jpe?g|png|bmp|ico)$/i.test(entry.name)) found.push(full);
    }
  };
  walk(pictureDir);
  return found;
}

test('every test picture converts as the native rastify converts it', async (t) => {
  const pictures = testPictures();
  assert.ok(pictures.length > 100, `only ${pictures.length} test pictures found in ${pictureDir}`);
  for (const picture of pictures) {
    await t.test(path.relative(pictureDir, picture), async () => {
      await assertSameAsNative(path.basename(picture), fs.readFileSync(picture), 'picture', '1');
    });
  }
});

test('scales, as the text after -s', async (t) => {
  // Shrinking and enlarging, factors that truncate, an empty output, and
  // texts that are not numbers or are refused.
  const pictures = ['tests/data/gif/interlaced.gif', 'tests/data/external/pngsuite/basn2c08.png',
                    'tests/data/external/realworld/jpg/portrait_2.jpg'];
  const scales = ['0.5', '0.7', '2.2', '3', '0.01', '0', '', 'abc', '2x', '1e-1', '-1', 'inf'];
  for (const picture of pictures) {
    const full = path.join(repository, picture);
    if (!fs.existsSync(full)) assert.fail(`missing test picture ${picture}`);
    for (const scale of scales) {
      await t.test(`${path.basename(picture)} -s${scale}`, async () => {
        await assertSameAsNative(path.basename(full), fs.readFileSync(full), 'picture', scale);
      });
    }
  }
});

test('array names, printed as given and warned of as the program warns', async (t) => {
  const picture = path.join(pictureDir, 'gif/plain89a.gif');
  for (const name of ['shape1', 'my-logo', 'int', '', 'café']) {
    await t.test(JSON.stringify(name), async () => {
      await assertSameAsNative('plain89a.gif', fs.readFileSync(picture), name, '1');
    });
  }
});

test('files that are no picture are refused in the program\'s words', async (t) => {
  const cases = [
    ['empty.png', Buffer.alloc(0)],
    ['notes.txt', Buffer.from('not a picture\n')],
    ['fake.gif', Buffer.from('\x89PNG\r\n\x1a\n')],
  ];
  for (const [fileName, bytes] of cases) {
    await t.test(fileName, async () => {
      const got = await assertSameAsNative(fileName, bytes, 'picture', '1');
      assert.equal(got.status, 1);
      assert.equal(got.length, 0);
    });
  }
});

test('a picture named like one the program carries converts that one, as the program does', async () => {
  await assertSameAsNative('_folder.gif', Buffer.from('no picture'), 'folder', '1');
});

test('the preview holds the colours the array packs, from the bottom-left pixel up', async () => {
  // Every pixel of a real photo, shrunk, against the values of its array.
  const photo = path.join(pictureDir, 'external/realworld/jpg/portrait_2.jpg');
  const got = await assertSameAsNative('portrait_2.jpg', fs.readFileSync(photo), 'p', '0.1');
  const text = rastifyArrayText(got);
  const values = text.slice(text.indexOf('{') + 1, text.indexOf('}')).split(',').map(Number);
  const [width, height] = values;
  assert.deepEqual([width, height], [got.width, got.height]);
  const rgba = rastifyPreview(got);
  assert.equal(rgba.length, width * height * 4);
  const widen = (bits, count) => (bits << (8 - count)) | (bits >> (2 * count - 8));
  for (let x = 0; x < width; x++) {
    for (let up = 0; up < height; up++) {
      const value = values[2 + x * height + up];
      const rgb565 = ((value & 0xFF) << 8) | (value >> 8);
      const at = ((height - 1 - up) * width + x) * 4;
      const expected = [widen(rgb565 >> 11, 5), widen((rgb565 >> 5) & 63, 6), widen(rgb565 & 31, 5), 255];
      assert.deepEqual(Array.from(rgba.subarray(at, at + 4)), expected, `pixel ${x}, ${height - 1 - up}`);
    }
  }
});

test('an empty output has no preview', async () => {
  const got = await assertSameAsNative('plain89a.gif', fs.readFileSync(path.join(pictureDir, 'gif/plain89a.gif')),
                                       'p', '0');
  assert.equal(rastifyPreview(got), null);
});

test('the name suggested for a file is what rastify suggests', async () => {
  const rastify = await module();
  assert.equal(rastifySuggestName(rastify, 'logo.png'), 'logo');
  assert.equal(rastifySuggestName(rastify, 'my-logo.png'), 'my_logo');
  assert.equal(rastifySuggestName(rastify, '2021 photo.jpeg'), 'img_2021_photo');
  assert.equal(rastifySuggestName(rastify, 'int.gif'), 'int_');
});
