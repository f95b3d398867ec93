// browser.js: what the page tests need around headless Chromium: a static
// web server on 127.0.0.1 that the test starts and stops, and Chromium itself,
// driven through the DevTools protocol over a pipe (--remote-debugging-pipe),
// so no network port and no package beyond Node is needed.
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.gif': 'image/gif', '.jpg': 'image/jpeg', '.bmp': 'image/bmp', '.ico': 'image/x-icon',
};

// Serves each folder of mounts ({'/': dir, '/pictures/': dir}) under its
// prefix; resolves to {origin, close()}. Nothing outside the folders is served.
function startServer(mounts) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const prefix = Object.keys(mounts).filter((p) => url.pathname.startsWith(p))
                         .sort((a, b) => b.length - a.length)[0];
    let file = null;
    if (prefix !== undefined) {
      const root = path.resolve(mounts[prefix]);
      const candidate = path.resolve(root, '.' + path.posix.normalize('/' + decodeURIComponent(
          url.pathname.slice(prefix.length))));
      if (candidate.startsWith(root + path.sep) && fs.existsSync(candidate) && fs.statSync(candidate).isFile()) {
        file = candidate;
      }
    }
    if (!file) {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found');
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({origin: `http://127.0.0.1:${server.address().port}`,
               close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); })});
    });
  });
}

// Chromium with a new empty profile, driven over its DevTools pipe. Its
// network stays on this machine: nothing in the background, no updates.
class Browser {
  static async launch() {
    const browser = new Browser();
    browser.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quor-chromium-'));
    const executable = process.env.QUOR_CHROMIUM || '/usr/bin/chromium';
    browser.process = spawn(executable, [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-dev-shm-usage', `--user-data-dir=${browser.profile}`, '--remote-debugging-pipe', 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    browser.errors = '';
    browser.process.stderr.on('data', (data) => { browser.errors = (browser.errors + data).slice(-4000); });
    browser.nextId = 1;
    browser.calls = new Map();
    browser.listeners = [];
    let buffered = '';
    browser.process.stdio[4].on('data', (data) => {
      buffered += data.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id && browser.calls.has(message.id)) {
          const {resolve, reject, method} = browser.calls.get(message.id);
          browser.calls.delete(message.id);
          if (message.error) reject(new Error(`${method}: ${message.error.message}`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of browser.listeners) listener(message);
        }
      }
    });
    browser.exited = new Promise((resolve) => browser.process.on('exit', resolve));
    browser.process.on('exit', () => {
      for (const {reject, method} of browser.calls.values()) {
        reject(new Error(`${method}: Chromium ended\n${browser.errors}`));
      }
      browser.calls.clear();
    });
    await browser.send('Browser.getVersion');
    return browser;
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.calls.set(id, {resolve, reject, method});
      this.process.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }

  // A new tab of the given viewport size.
  async newPage(width, height) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    page.console = [];
    this.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        page.console.push(message.params.args.map((arg) => arg.value).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        page.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception || {}));
      } else if (message.method === 'Page.javascriptDialogOpening') {
        this.send('Page.handleJavaScriptDialog', {accept: true}, sessionId).catch(() => {});
      }
    });
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: false});
    return page;
  }

  async close() {
    if (this.process.exitCode === null) {
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.process.kill('SIGKILL'), 5000);
      await this.exited;
      clearTimeout(timer);
    }
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) { await this.send('Page.navigate', {url}); }

  // The value of a JavaScript expression in the page (promises awaited).
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send('Runtime.evaluate',
        {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception ? exceptionDetails.exception.description
                                                                       : exceptionDetails.text}`);
    }
    return result.value;
  }

  // Waits until the expression is true; fails after timeoutMs.
  async waitFor(expression, timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let value = false;
      try {
        value = await this.evaluate(expression);
      } catch (error) {
        // The page may be between two documents.
      }
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}\n${this.console.join('\n')}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async screenshot(file) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async mouse(type, x, y, button = 'left') {
    await this.send('Input.dispatchMouseEvent', {type, x, y, button, clickCount: 1});
  }

  async click(x, y) {
    await this.mouse('mouseMoved', x, y, 'none');
    await this.mouse('mousePressed', x, y);
    await this.mouse('mouseReleased', x, y);
  }

  // A key press as a keyboard makes it: key is KeyboardEvent.key, text what it types.
  async key(key, {code = '', text = undefined, modifiers = 0} = {}) {
    await this.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', key, code, text, modifiers});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code, modifiers});
  }
}

module.exports = {startServer, Browser};
