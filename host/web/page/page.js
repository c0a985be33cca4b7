'use strict';
// The page around the machine: the start screen, the canvas, the sound, the keys, the
// touch buttons and the gamepad. The host (sunny_jet.js) calls Module.page; the page
// calls the host's exported page_key and speaker_fill.
(function () {
  const dataFile = 'KPX_AIRD.DB';
  const sampleRate = 48000;
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d', { alpha: false });
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d', { alpha: false });
  const start = document.getElementById('start');
  const startNote = document.getElementById('start-note');
  const message = document.getElementById('message');
  const typed = document.getElementById('typed');
  const errors = [];
  let image = null;
  let words = null;
  let resized = true;
  let running = false;
  let recording = null;
  let shownLayout = null;
  let audio = null;

  const runtimeReady = new Promise((resolve) => {
    window.Module = {
      print: (text) => console.log(text),
      printErr: (text) => { errors.push(text.trimEnd()); console.warn(text); },
      onRuntimeInitialized: resolve,
      page: {
        hidden: () => document.hidden,
        takeResize() { const was = resized; resized = false; return was; },
        canvasSize,
        draw,
        gamepad,
        ended,
      },
    };
  });

  // The canvas's pixels are the screen's own, so that the picture is sharp at any size.
  function canvasSize() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return { width, height };
  }
  new ResizeObserver(() => { resized = true; }).observe(canvas);

  // The frame enlarged by whole numbers without smoothing, then smoothed onto its place:
  // every CGA pixel keeps its size, and only its edge may be mixed with its neighbour's.
  function draw(pixels, width, height, layout) {
    if (!image || image.width !== width || image.height !== height) {
      image = new ImageData(width, height);
      words = new Uint32Array(image.data.buffer);
      source.width = width;
      source.height = height;
    }
    for (let i = 0; i < pixels.length; ++i) {
      const p = pixels[i];
      words[i] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >>> 16 & 0xFF);
    }
    sourceContext.putImageData(image, 0, 0);
    const enlargedWidth = width * layout.scaleX, enlargedHeight = height * layout.scaleY;
    if (enlarged.width !== enlargedWidth || enlarged.height !== enlargedHeight) {
      enlarged.width = enlargedWidth;
      enlarged.height = enlargedHeight;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(source, 0, 0, enlargedWidth, enlargedHeight);
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(enlarged, layout.x, layout.y, layout.width, layout.height);
    shownLayout = layout;
  }

  // The first gamepad with the standard layout, as the host reads it.
  function gamepad() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      const held = (i) => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
      return {
        x: pad.axes[0] || 0,
        y: pad.axes[1] || 0,
        buttons: held(0) | held(1) << 1 | held(12) << 2 | held(13) << 3 | held(14) << 4 | held(15) << 5,
      };
    }
    return null;
  }

  function ended(code) {
    running = false;
    if (code !== 0 && errors.length > 0) {
      message.textContent = errors.join('\n');
      message.hidden = false;
    }
    document.body.dataset.exitCode = String(code);
  }

  // Keys go to the machine; those it takes (arrows, Backspace, F1...) do nothing else.
  function pressKey(code, key, shift, ctrl, alt, repeat) {
    if (!running) return false;
    return Module.ccall('page_key', 'number', ['string', 'string', 'number', 'number', 'number', 'number'],
                        [code, key, shift ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0, repeat ? 1 : 0]) !== 0;
  }
  // A key let go (Tab ends fast-forward); a page that loses the keyboard lets go of Tab.
  function releaseKey(code) {
    if (running) Module.ccall('page_key_up', null, ['string'], [code]);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    toggleFullscreen();
    event.currentTarget.blur();
  });

  document.addEventListener('keydown', (event) => {
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    const browsers = event.ctrlKey || event.metaKey || ['F5', 'F11', 'F12'].includes(event.code);
    if (pressKey(event.code, event.key, event.shiftKey, event.ctrlKey, event.altKey, event.repeat) && !browsers) {
      event.preventDefault();
    }
  });
  document.addEventListener('keyup', (event) => releaseKey(event.code));
  window.addEventListener('blur', () => releaseKey('Tab'));

  // The device's own keyboard types into a hidden field; what it types goes to the machine.
  document.getElementById('typing').addEventListener('click', () => typed.focus());
  typed.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'deleteContentBackward') {
      event.preventDefault();
      pressKey('Backspace', 'Backspace');
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      pressKey('Enter', 'Enter');
    }
  });
  typed.addEventListener('input', () => {
    for (const character of typed.value) pressKey('', character);
    typed.value = '';
  });

  // The touch buttons press their key, and again and again while held, as a key repeats.
  for (const button of document.querySelectorAll('button.key[data-code]')) {
    let repeat = null;
    const release = () => {
      clearTimeout(repeat);
      repeat = null;
      button.classList.remove('held');
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      button.classList.add('held');
      const press = () => pressKey(button.dataset.code, button.dataset.key);
      press();
      const again = () => { press(); repeat = setTimeout(again, 50); };
      repeat = setTimeout(again, 300);
    });
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(name, release);
  }
  function showTouch() { document.body.classList.add('touch'); resized = true; }
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches) showTouch();
  window.addEventListener('touchstart', showTouch, { once: true, passive: true });

  // Sound may start only from a click or a tap: the speaker's samples, made by the host.
  function startSound() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext({ sampleRate, latencyHint: 'interactive' });
    const frames = 1024;
    const processor = audio.createScriptProcessor(frames, 0, 1);
    const buffer = Module._malloc(frames * 4);
    processor.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      Module._speaker_fill(buffer, out.length);
      out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
      if (recording) recording.push(Float32Array.from(out));
    };
    processor.connect(audio.destination);
    audio.resume();
  }

  async function begin() {
    start.removeEventListener('click', begin);
    startNote.textContent = 'Loading...';
    await runtimeReady;
    try {
      const response = await fetch(dataFile, { cache: 'no-cache' });
      if (response.ok) Module.FS.writeFile('/' + dataFile, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      console.warn(error);  // without the file the program says what is missing
    }
    startSound();
    start.hidden = true;
    start.style.display = 'none';
    running = true;
    resized = true;
    Module.callMain([]);
  }
  start.addEventListener('click', begin);

  // For the page's tests: where the picture is in the canvas, the sound's sample rate, and
  // the samples played from now on.
  window.sunnyJetTest = {
    layout: () => shownLayout,
    soundRate: () => (audio ? audio.sampleRate : 0),
    recordSound() { recording = []; },
    takeSound() {
      const all = recording || [];
      recording = null;
      const joined = new Float32Array(all.reduce((n, part) => n + part.length, 0));
      let at = 0;
      for (const part of all) { joined.set(part, at); at += part.length; }
      return joined;
    },
  };

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('service_worker.js').catch(() => {}));
  }
})();
