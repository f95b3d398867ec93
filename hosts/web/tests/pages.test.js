// The two pages of the web build in headless Chromium, served from 127.0.0.1
// by a server the test starts: rastify.html gives exactly the native rastify's
// array and messages, refuses what is no picture and what is not on its own
// site; gallery.html draws the gallery's first screen as the desktop gallery
// does, and answers clicks and keys.
//
//   node hosts/web/tests/pages.test.js
//
// QUOR_WEB_DIR names the web build (default build/web), QUOR_RASTIFY the native
// program (default build/release/converter/rastify). Screenshots go to
// QUOR_WEB_DIR/test-screenshots/.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {startServer, Browser} = require('./browser.js');

const repository = path.resolve(__dirname, '../../..');
const webDir = path.resolve(process.env.QUOR_WEB_DIR || path.join(repository, 'build/web'));
const nativeRastify = path.resolve(process.env.QUOR_RASTIFY || path.join(repository, 'build/release/converter/rastify'));
const pictureDir = path.join(repository, 'tests/data');
const referenceDir = path.join(repository, 'hosts/sdl/tests/data');
const screenshots = path.join(webDir, 'test-screenshots');

let server, browser;
before(async () => {
  fs.mkdirSync(screenshots, {recursive: true});
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quor-pages-'));
  fs.writeFileSync(path.join(scratch, 'notes.png'), 'these are notes, not a picture\n');
  server = await startServer({'/': webDir, '/pictures/': pictureDir, '/reference/': referenceDir,
                              '/scratch/': scratch});
  server.scratch = scratch;
  browser = await Browser.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) {
    await server.close();
    fs.rmSync(server.scratch, {recursive: true, force: true});
  }
});

function runNative(picture, name, scale) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rastify-pages-'));
  try {
    fs.copyFileSync(picture, path.join(folder, path.basename(picture)));
    const run = spawnSync(nativeRastify, [path.basename(picture), name, `-s${scale}`], {cwd: folder});
    if (run.error) throw run.error;
    return {array: run.stdout.toString('utf8'), messages: run.stderr.toString('utf8')};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

async function convertInPage(query) {
  const page = await browser.newPage(1200, 900);
  await page.goto(`${server.origin}/rastify.html?${query}`);
  await page.waitFor("document.body && document.body.dataset.state === 'done'");
  const shown = await page.evaluate(`({array: document.getElementById('array').textContent,
                                       message: document.getElementById('message').textContent})`);
  return {page, ...shown};
}

test('rastify.html?picture= shows exactly the native array and messages', async (t) => {
  const cases = [
    ['gif/interlaced.gif', 'interlaced', '1'],
    ['external/pngsuite/basn6a08.png', 'alpha', '0.5'],
    ['external/realworld/jpg/portrait_2.jpg', 'portrait', '0.05'],
    ['external/realworld/bmp/Info_8_Bit.bmp', 'bitmap', '2.2'],
    ['external/realworld/ico/smile.ico', 'my-smile', '1'],
  ];
  for (const [picture, name, scale] of cases) {
    await t.test(`${picture} ${name} -s${scale}`, async () => {
      const expected = runNative(path.join(pictureDir, picture), name, scale);
      const query = `picture=${encodeURIComponent('pictures/' + picture)}&name=${encodeURIComponent(name)}&scale=${scale}`;
      const {page, array, message} = await convertInPage(query);
      try {
        assert.equal(message, expected.messages);
        assert.equal(array, expected.array);
      } finally {
        await page.send('Page.close');
      }
    });
  }
});

test('rastify.html refuses a file that is no picture in rastify\'s words, and shows no array', async () => {
  const {page, array, message} = await convertInPage('picture=scratch/notes.png&name=notes');
  await page.send('Page.close');
  assert.equal(message, "rastify: cannot read 'notes.png': not a GIF, JPEG, PNG, BMP or ICO picture\n");
  assert.equal(array, '');
});

test('rastify.html loads pictures from its own site only', async () => {
  // Another origin on this machine, where no server listens: the page must not
  // even ask.
  const elsewhere = server.origin.replace('127.0.0.1', '127.0.0.2') + '/pictures/gif/interlaced.gif';
  const {page, array, message} = await convertInPage(`picture=${encodeURIComponent(elsewhere)}&name=x`);
  await page.send('Page.close');
  assert.match(message, /is not on this page's site/);
  assert.equal(array, '');
});

test('rastify.html converts a chosen file, names the array after it, and follows the scale', async () => {
  const page = await browser.newPage(1200, 900);
  try {
    await page.goto(`${server.origin}/rastify.html`);
    await page.waitFor("document.body && document.body.dataset.state === 'idle'");
    const picture = path.join(pictureDir, 'external/pngsuite/basn2c08.png');
    const {root} = await page.send('DOM.getDocument');
    const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#file'});
    await page.send('DOM.setFileInputFiles', {nodeId, files: [picture]});
    await page.waitFor("document.body.dataset.state === 'done'");
    const expected = runNative(picture, 'basn2c08', '1');
    assert.equal(await page.evaluate("document.getElementById('name').value"), 'basn2c08');
    assert.equal(await page.evaluate("document.getElementById('array').textContent"), expected.array);

    // The slider sets the number field and converts again.
    await page.evaluate(`(() => { const slider = document.getElementById('scale-slider');
                                  slider.value = '0.25'; slider.dispatchEvent(new Event('input')); })()`);
    await page.waitFor(`document.getElementById('array').textContent.startsWith('const u16 basn2c08[]={8,8,')`);
    await page.waitFor("document.body.dataset.state === 'done'");
    assert.equal(await page.evaluate("document.getElementById('scale').value"), '0.25');
    assert.equal(await page.evaluate("document.getElementById('array').textContent"),
                 runNative(picture, 'basn2c08', '0.25').array);
    // The preview holds the array's pixels, enlarged with sharp edges.
    assert.deepEqual(await page.evaluate(`(() => { const c = document.getElementById('preview');
                                                   return [c.width, c.height, c.style.width]; })()`), [8, 8, '256px']);
    await page.screenshot(path.join(screenshots, 'rastify.png'));
  } finally {
    await page.send('Page.close');
  }
});

// The pixels of the canvas and of the desktop gallery's first screenshot,
// compared in the page: how many differ, and the first few that do.
async function compareWithReference(page, reference) {
  return page.evaluate(`(async () => {
    const canvas = document.getElementById('canvas');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const blob = await (await fetch(${JSON.stringify(reference)})).blob();
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const work = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    work.drawImage(bitmap, 0, 0);
    const wanted = work.getImageData(0, 0, bitmap.width, bitmap.height).data;
    if (bitmap.width !== canvas.width || bitmap.height !== canvas.height)
      return {size: [canvas.width, canvas.height, bitmap.width, bitmap.height]};
    let differing = 0;
    const first = [];
    for (let i = 0; i < wanted.length; i += 4) {
      if (shown[i] !== wanted[i] || shown[i + 1] !== wanted[i + 1] || shown[i + 2] !== wanted[i + 2]) {
        differing++;
        if (first.length < 5) first.push([(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width)]);
      }
    }
    return {differing, first, total: wanted.length / 4};
  })()`);
}

test('gallery.html draws the gallery\'s first screen as on the desktop, and answers clicks and keys', async () => {
  const page = await browser.newPage(1000, 720);
  try {
    await page.goto(`${server.origin}/gallery.html`);
    await page.waitFor("document.body && document.body.dataset.state === 'running'");
    // The first frames have drawn once the title is the gallery's.
    await page.waitFor("document.title === 'Quor gallery'");
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.screenshot(path.join(screenshots, 'gallery.png'));
    const compared = await compareWithReference(page, '/reference/gallery_start.png');
    assert.equal(compared.size, undefined, `canvas and reference sizes: ${compared.size}`);
    // Only what moves on its own (the busy icon, the text cursor) may differ.
    assert.ok(compared.differing < compared.total / 200,
              `${compared.differing} of ${compared.total} pixels differ from the desktop's, first at ${
                JSON.stringify(compared.first)}\n${page.console.join('\n')}`);

    // A click on "Press me" changes the label beside the button below it, and
    // typed keys reach the focused input box (the Name box, clicked into).
    const region = (x, y, w, h) => page.evaluate(`Array.from(document.getElementById('canvas')
        .getContext('2d').getImageData(${x}, ${y}, ${w}, ${h}).data).join(',')`);
    const label = await region(470, 192, 300, 26);
    await page.click(468, 155);
    await page.waitFor(`Array.from(document.getElementById('canvas').getContext('2d')
        .getImageData(470, 192, 300, 26).data).join(',') !== ${JSON.stringify(label)}`, 5000);
    const name = await region(116, 344, 260, 22);
    await page.click(300, 354);
    await page.key('End', {code: 'End'});
    await page.key('!', {code: 'Digit1', text: '!', modifiers: 8});
    await page.waitFor(`Array.from(document.getElementById('canvas').getContext('2d')
        .getImageData(116, 344, 260, 22).data).join(',') !== ${JSON.stringify(name)}`, 5000);
    await page.screenshot(path.join(screenshots, 'gallery-clicked.png'));
  } finally {
    await page.send('Page.close');
  }
});
