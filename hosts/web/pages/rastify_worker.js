// rastify_worker.js: converts pictures for rastify.html off the page's own
// thread, so the page stays responsive while a large picture converts.
//
// A message {id, picture: {fileName, bytes}, name, scale} asks for one
// conversion; the answer is {id, status, messages, width, height, length, text,
// pieces, rgba} (see rastify_run.js): the array text as one string, or, when
// it is too long for one, null and its UTF-8 pieces; the pixels drawn back
// from it. Pieces and pixels are handed over rather than copied. The module
// is made on the first request. A fault that ends it (a fault of the
// framework, or memory it could not get) answers with status 1 and what is
// known of the fault; the next request gets a new module.
'use strict';
importScripts('rastify_run.js', 'rastify.js');

let ready = null;  // a promise of the module
let fatal = '';    // the framework's last words, when it stopped

function startModule() {
  fatal = '';
  return createRastify({
    onQuorFatal: (text) => { fatal += text; },
    // What the framework prints goes to its log and the messages; nothing
    // belongs on the console.
    print: () => {},
    printErr: () => {},
  });
}

onmessage = async (event) => {
  const {id, picture, name, scale, suggestFor} = event.data;
  if (!ready) ready = startModule();
  let module;
  try {
    module = await ready;
  } catch (error) {
    ready = null;
    postMessage({id, status: 1, text: '', messages: `rastify: the converter could not start: ${error}\n`});
    return;
  }
  if (suggestFor !== undefined) {
    postMessage({id, suggested: rastifySuggestName(module, suggestFor)});
    return;
  }
  try {
    const result = rastifyConvert(module, picture, name, scale);
    const text = rastifyArrayText(result);
    const rgba = result.status === 0 ? rastifyPreview(result) : null;
    // The pieces go along only when the text is too long for one string.
    const pieces = text === null ? result.pieces : [];
    const {status, messages, width, height, length} = result;
    postMessage({id, status, messages, width, height, length, text, pieces, rgba},
                [...pieces.map((piece) => piece.buffer), ...(rgba ? [rgba.buffer] : [])]);
  } catch (error) {
    ready = null;
    // A fault of the framework prints its own message, as the program does.
    const reason = error && error.message ? error.message : String(error);
    const messages = fatal || `rastify: the conversion stopped: ${reason}\n`;
    postMessage({id, status: 1, text: '', messages});
  }
};
