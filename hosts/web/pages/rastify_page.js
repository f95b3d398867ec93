// rastify_page.js: rastify.html. A picture (dropped, chosen, or named by the
// page's address), an array name and a scale go to the converter in a worker
// (rastify_worker.js); what comes back is shown at once: the array drawn back
// into pixels and enlarged with sharp edges, its size, the array text exactly
// as the rastify program prints it, and the program's warnings or refusal.
//
// rastify.html?picture=URL&name=NAME&scale=S converts a picture of this page's
// own site as soon as the page loads. The body's data-state is "busy" while a
// conversion runs and "done" once its result is shown.
'use strict';

(() => {
  // Texts longer than this are shown in part; copying and downloading give
  // them whole.
  const kShownCharacters = 2000000;
  // The preview is enlarged by a whole factor up to about this size.
  const kPreviewFit = 480;
  const kLargestZoom = 32;

  const $ = (id) => document.getElementById(id);
  const fileInput = $('file'), dropZone = $('drop'), dropText = $('drop-text');
  const nameInput = $('name'), scaleInput = $('scale'), scaleSlider = $('scale-slider');
  const message = $('message'), preview = $('preview'), size = $('size');
  const arrayText = $('array'), arrayNote = $('array-note');
  const copyButton = $('copy'), download = $('download'), copied = $('copied');

  let worker = null;
  let picture = null;       // {fileName, bytes}
  let nameEdited = false;   // a name typed by hand is not replaced by a suggestion
  let busy = false;         // a conversion is on its way
  let again = false;        // the settings changed meanwhile: convert once more
  let nextId = 1;
  const waiting = new Map();  // id -> the function that takes the answer
  let array = '';
  let downloadUrl = null;

  function setState(state) { document.body.dataset.state = state; }

  function showMessage(text, kind) {
    message.textContent = text;
    message.className = kind || '';
  }

  function ask(request) {
    return new Promise((resolve) => {
      const id = nextId++;
      waiting.set(id, resolve);
      worker.postMessage({id, ...request});
    });
  }

  function startWorker() {
    try {
      worker = new Worker('rastify_worker.js');
    } catch (error) {
      showMessage('This page converts in a web worker, which the browser refused here (' + error.message +
                  '). Serve the page from a web server, for example: python3 -m http.server -d build/web', 'failure');
      return false;
    }
    worker.onmessage = (event) => {
      const answer = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      if (answer) answer(event.data);
    };
    worker.onerror = (event) => {
      showMessage('The converter could not be loaded: ' + (event.message || 'rastify_worker.js failed'), 'failure');
      setState('done');
    };
    return true;
  }

  async function convert() {
    if (!picture || !worker) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    setState('busy');
    const result = await ask({picture, name: nameInput.value, scale: scaleInput.value});
    busy = false;
    if (again) {
      again = false;
      convert();
      return;
    }
    show(result);
    setState('done');
  }

  function show(result) {
    const converted = result.status === 0;
    showMessage(result.messages || '', converted ? (result.messages ? 'warning' : '') : 'failure');
    // The whole text when it fits one string; else its pieces, for the download.
    array = converted && result.text ? result.text : '';
    const pieces = converted ? (result.text === null ? result.pieces : [array]) : [];
    drawPreview(converted ? result : null);
    size.textContent = converted ? `${result.width} × ${result.height} pixels: ${result.width * result.height} ` +
                                   `values, ${result.length.toLocaleString('en')} bytes of C` : '';
    let shown = array;
    if (converted && result.text === null) {
      shown = new TextDecoder().decode(result.pieces[0].subarray(0, kShownCharacters));
      arrayNote.textContent = 'The array is too long to show or copy here: the start is shown; download it for all of it.';
    } else if (array.length > kShownCharacters) {
      shown = array.slice(0, kShownCharacters);
      arrayNote.textContent = `The first ${kShownCharacters.toLocaleString('en')} characters are shown; ` +
                              'copy or download the array for all of it.';
    } else {
      arrayNote.textContent = '';
    }
    arrayText.textContent = shown;
    copyButton.disabled = !array;
    copied.textContent = '';
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    if (pieces.length) {
      downloadUrl = URL.createObjectURL(new Blob(pieces, {type: 'text/x-csrc'}));
      download.href = downloadUrl;
      download.download = (nameInput.value.replace(/[\\/:*?"<>|]/g, '_') || 'picture') + '.c';
      download.classList.remove('disabled');
      download.removeAttribute('aria-disabled');
    } else {
      download.removeAttribute('href');
      download.classList.add('disabled');
      download.setAttribute('aria-disabled', 'true');
    }
  }

  function drawPreview(result) {
    if (!result || !result.rgba) {
      preview.width = preview.height = 0;
      preview.style.width = preview.style.height = '0';
      return;
    }
    preview.width = result.width;
    preview.height = result.height;
    preview.getContext('2d').putImageData(new ImageData(result.rgba, result.width, result.height), 0, 0);
    const zoom = Math.max(1, Math.min(kLargestZoom, Math.floor(kPreviewFit / Math.max(result.width, result.height))));
    preview.style.width = `${result.width * zoom}px`;
    preview.style.height = `${result.height * zoom}px`;
    preview.title = `shown ${zoom} times enlarged`;
  }

  async function usePicture(fileName, bytes) {
    picture = {fileName, bytes};
    dropText.textContent = fileName;
    if (!nameEdited) {
      const answer = await ask({suggestFor: fileName});
      if (answer.suggested !== undefined) nameInput.value = answer.suggested;
    }
    convert();
  }

  async function useFile(file) {
    if (!file) return;
    setState('busy');
    try {
      await usePicture(file.name, await file.arrayBuffer());
    } catch (error) {
      showMessage(`rastify: cannot read '${file.name}': ${error.message}`, 'failure');
      setState('done');
    }
  }

  // A picture named in the page's address, from this page's own site only:
  // the page never fetches from elsewhere on a link's behalf.
  async function usePictureFromAddress(param) {
    let url;
    try {
      url = new URL(param, location.href);
    } catch (error) {
      showMessage(`rastify: '${param}' is not a picture's address`, 'failure');
      setState('done');
      return;
    }
    const fileName = decodeURIComponent(url.pathname.split('/').pop() || '') || 'picture';
    if (url.origin !== location.origin) {
      showMessage(`rastify: '${param}' is not on this page's site (${location.origin}); ` +
                  'only pictures from there are loaded', 'failure');
      setState('done');
      return;
    }
    setState('busy');
    try {
      const response = await fetch(url, {credentials: 'same-origin'});
      if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
      await usePicture(fileName, await response.arrayBuffer());
    } catch (error) {
      showMessage(`rastify: cannot read '${fileName}': ${error.message}`, 'failure');
      setState('done');
    }
  }

  function setScale(text) {
    scaleInput.value = text;
    const value = Number(text);
    if (Number.isFinite(value)) scaleSlider.value = String(value);
  }

  fileInput.addEventListener('change', () => useFile(fileInput.files[0]));
  for (const type of ['dragenter', 'dragover']) {
    document.addEventListener(type, (event) => {
      event.preventDefault();
      dropZone.classList.add('over');
    });
  }
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) dropZone.classList.remove('over');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('over');
    if (event.dataTransfer && event.dataTransfer.files.length) useFile(event.dataTransfer.files[0]);
  });
  nameInput.addEventListener('input', () => {
    nameEdited = true;
    convert();
  });
  scaleInput.addEventListener('input', () => {
    const value = Number(scaleInput.value);
    if (scaleInput.value !== '' && Number.isFinite(value)) scaleSlider.value = String(value);
    convert();
  });
  scaleSlider.addEventListener('input', () => {
    scaleInput.value = scaleSlider.value;
    convert();
  });
  copyButton.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(array);
      copied.textContent = 'Copied.';
    } catch (error) {
      // Without the clipboard API (a page not served securely), the browser's
      // own copy of a selection.
      const holder = document.createElement('textarea');
      holder.value = array;
      document.body.appendChild(holder);
      holder.select();
      copied.textContent = document.execCommand('copy') ? 'Copied.' : 'The browser refused to copy: select the text.';
      holder.remove();
    }
  });

  if (!startWorker()) return;
  const params = new URLSearchParams(location.search);
  if (params.has('name')) {
    nameInput.value = params.get('name');
    nameEdited = true;
  }
  if (params.has('scale')) setScale(params.get('scale'));
  if (params.has('picture')) usePictureFromAddress(params.get('picture'));
})();
