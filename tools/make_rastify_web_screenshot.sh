#!/usr/bin/env bash
# Makes docs/rastify-web.png: rastify.html of the web build (build/web)
# converting a picture, in headless Chromium.
#
#   tools/make_rastify_web_screenshot.sh [PICTURE [NAME [SCALE]]]
set -euo pipefail
cd "$(dirname "$0")/.."
picture=${1:-tests/data/external/realworld/ico/smile.ico}
name=${2:-smile}
scale=${3:-1}
node - "$PWD" "$picture" "$name" "$scale" <<'SCRIPT'
const path = require('node:path');
const [repository, picture, name, scale] = process.argv.slice(2);
const {startServer, Browser} = require(path.join(repository, 'hosts/web/tests/browser.js'));
(async () => {
  const server = await startServer({'/': path.join(repository, 'build/web'),
                                    '/picture/': path.dirname(path.resolve(picture))});
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage(1100, 860);
    const query = new URLSearchParams({picture: 'picture/' + path.basename(picture), name, scale});
    await page.goto(`${server.origin}/rastify.html?${query}`);
    await page.waitFor("document.body && document.body.dataset.state === 'done'");
    await page.screenshot(path.join(repository, 'docs/rastify-web.png'));
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((error) => { console.error(error.message); process.exit(1); });
SCRIPT
echo "written: docs/rastify-web.png"
