// Starts the game: checks what the browser must offer, downloads the game's files with a
// progress bar, then hands them to the runtime. Every problem ends in a message on the page.
(function () {
  'use strict';
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');

  function fatal(text) {
    loading.style.display = 'none';
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').style.display = 'flex';
  }
  function banner(text) {
    const element = document.getElementById('banner');
    element.textContent = text;
    element.style.display = 'block';
  }
  const storageTexts = {
    blocked: 'This browser blocks storage for this page: the game plays, but progress is not kept.',
    full: 'The browser\'s storage is full: recent progress could not be saved. Free some space and play on.',
    save: 'Progress could not be saved to the browser\'s storage',
    load: 'The saved progress in this browser could not be read; it is left as it is, and this session starts afresh without saving.',
  };
  let storageWarned = false;
  function storageProblem(kind, error) {
    console.warn('storage problem (' + kind + '):', error);
    if (storageWarned) return;
    storageWarned = true;
    const text = String(error && (error.name || error.message || error));
    if (kind === 'save' && /quota/i.test(text)) kind = 'full';
    banner(storageTexts[kind] + (kind === 'save' ? ' (' + text + ').' : ''));
  }

  function webgl2() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }
  if (typeof WebAssembly !== 'object') return fatal('This browser cannot run WebAssembly, which the game needs.');
  if (!webgl2()) return fatal('This browser or device offers no WebGL 2, which the game needs to draw. ' +
    'Try another browser, or turn hardware acceleration on.');
  let storageBlocked = false;
  try { storageBlocked = !self.indexedDB; } catch (e) { storageBlocked = true; }

  if ('serviceWorker' in navigator && self.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy:', e));
  }

  const files = ['blockwreck.wasm', 'blockwreck.data'];
  const received = [0, 0];
  const totals = [0, 0];
  function progress() {
    const total = totals[0] + totals[1];
    const done = received[0] + received[1];
    fill.style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0) + '%';
    status.textContent = 'Loading… ' + (done / 1048576).toFixed(1) + ' MB' +
      (total > 0 ? ' of ' + (total / 1048576).toFixed(1) + ' MB' : '');
  }
  async function download(index) {
    const response = await fetch(files[index]);
    if (!response.ok) throw new Error(files[index] + ': ' + response.status + ' ' + response.statusText);
    totals[index] = Number(response.headers.get('content-length')) || 0;
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received[index] += value.length;
      progress();
    }
    const bytes = new Uint8Array(received[index]);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes.buffer;
  }

  const started = performance.now();
  Promise.all([download(0), download(1)]).then(([wasm, data]) => {
    status.textContent = 'Starting…';
    window.Module = {
      canvas: document.getElementById('canvas'),
      // The page's ?args=... are the program's command line (e.g. a headless timing run).
      arguments: (new URLSearchParams(location.search).get('args') || '').split(' ').filter(Boolean),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      storageProblem: storageProblem,
      onAbort: (what) => fatal('The game stopped unexpectedly (' + what + '). Reload the page to play on.'),
      postRun: [() => requestAnimationFrame(() => requestAnimationFrame(() => {
        window.blockwreckFirstFrameMs = performance.now() - started;
        console.log('first frame after ' + Math.round(window.blockwreckFirstFrameMs) + ' ms');
        loading.style.display = 'none';
      }))],
    };
    if (storageBlocked) storageProblem('blocked', 'no IndexedDB');
    const script = document.createElement('script');
    script.src = 'blockwreck.js';
    script.onerror = () => fatal('The game\'s code could not be loaded. Check the connection and reload.');
    document.body.appendChild(script);
  }).catch((e) => fatal('The game could not be downloaded (' + e.message + '). Check the connection and reload.'));

  // A window that turns or resizes needs no reload: the canvas follows through CSS, and the
  // game lays out for the new size. The page itself never scrolls or zooms under a finger.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
})();
