'use strict';
// The page around the machine: the start screen, the canvas, the sound, the keys, the
// gamepad and the hooks of the touch controls (touch_controls.js). The host (sunny_jet.js)
// calls Module.page; the page calls the host's exported page_key and speaker_fill.
(function () {
  const dataFile = 'KPX_AIRD.DB';
  const sampleRate = 48000;
  const canvas = document.getElementById('picture');
  // Desynchronized: the canvas goes to the screen without waiting on the page's compositing,
  // which costs about a fifth of the page's CPU in flight.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d', { alpha: false });
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d', { alpha: false });
  const start = document.getElementById('start');
  const startNote = document.getElementById('start-note');
  const message = document.getElementById('message');
  const indicator = document.getElementById('indicator');
  const volumeKey = 'sunny-jet volume';
  // A parent's settings, one a line as in the window's settings file.
  const settingsKey = 'sunny-jet settings';
  const journalKey = 'sunny-jet journal';
  const typed = document.getElementById('typed');
  const endScreen = document.getElementById('ended');
  const again = document.getElementById('again');
  const errors = [];
  let image = null;
  let words = null;
  let resized = true;
  let running = false;
  let recording = null;
  let shownLayout = null;
  let drawnWidth = 0, drawnHeight = 0;
  let audio = null;
  let speaker = null;
  let soundPath = 'none';
  let soundLost = 0;
  let playAgain = null;
  let replayCheck = null;
  let checkReplays = false;

  const runtimeReady = new Promise((resolve) => {
    window.Module = {
      print: (text) => console.log(text),
      printErr: (text) => { errors.push(text.trimEnd()); console.warn(text); },
      onRuntimeInitialized: resolve,
      instantiateWasm: sunnyJetFiles.instantiateWasm,
      page: {
        // The grown-ups' settings stop the machine as a hidden page does.
        hidden: () => document.hidden || sunnyJetSettings.shown(),
        takeResize() { const was = resized; resized = false; return was; },
        canvasSize,
        draw,
        gamepad,
        ended,
        indicate,
        paused,
        waiting,
        controls: (shown) => sunnyJetTouch.show(shown),
        savedVolume,
        saveSettings,
        savedSettings,
        replayChecked: (report) => { replayCheck = report; },
        keepJournal,
        keepFlight,
        keepRest: (record) => sunnyJetRest.keep(record),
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
  // On the end screen no host draws: the page has the end screen's picture drawn again.
  new ResizeObserver(() => {
    resized = true;
    if (playAgain) Module._page_redraw_last_picture();
  }).observe(canvas);
  runtimeReady.then(() => sunnyJetSettings.attach());

  // The frame enlarged by whole numbers without smoothing, then smoothed onto its place:
  // every CGA pixel keeps its size, and only its edge may be mixed with its neighbour's.
  // Only the changed part is drawn anew, out to the middle of the unchanged CGA pixels
  // around it, where the smoothing sees one colour and so gives what a whole draw gives.
  function draw(pixels, width, height, layout, changed) {
    const scaleX = layout.scaleX, scaleY = layout.scaleY;
    const enlargedWidth = width * scaleX, enlargedHeight = height * scaleY;
    const moved = !shownLayout || ['x', 'y', 'width', 'height', 'scaleX', 'scaleY'].some((side) => shownLayout[side] !== layout[side]);
    let whole = moved || !image || image.width !== width || image.height !== height ||
        canvas.width !== drawnWidth || canvas.height !== drawnHeight || scaleX < 2 || scaleY < 2;
    if (!image || image.width !== width || image.height !== height) {
      image = new ImageData(width, height);
      words = new Uint32Array(image.data.buffer);
      source.width = width;
      source.height = height;
    }
    if (enlarged.width !== enlargedWidth || enlarged.height !== enlargedHeight) {
      enlarged.width = enlargedWidth;
      enlarged.height = enlargedHeight;
      whole = true;
    }
    const part = whole ? { x: 0, y: 0, width, height } : changed;
    const right = part.x + part.width, bottom = part.y + part.height;
    for (let row = part.y; row < bottom; ++row) {
      for (let i = row * width + part.x, end = row * width + right; i < end; ++i) {
        const p = pixels[i];
        words[i] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >>> 16 & 0xFF);
      }
    }
    sourceContext.putImageData(image, 0, 0, part.x, part.y, part.width, part.height);
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(source, part.x, part.y, part.width, part.height,
                              part.x * scaleX, part.y * scaleY, part.width * scaleX, part.height * scaleY);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    if (whole) {
      // The bars around the picture: a canvas is black whenever its size is set, but the
      // picture may have moved in it.
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
      drawnWidth = canvas.width;
      drawnHeight = canvas.height;
      context.drawImage(enlarged, layout.x, layout.y, layout.width, layout.height);
    } else {
      const kx = layout.width / enlargedWidth, ky = layout.height / enlargedHeight;
      const left = Math.ceil(layout.x + Math.max(0, (part.x - 0.5) * scaleX) * kx);
      const top = Math.ceil(layout.y + Math.max(0, (part.y - 0.5) * scaleY) * ky);
      const across = Math.floor(layout.x + Math.min(enlargedWidth, (right + 0.5) * scaleX) * kx);
      const down = Math.floor(layout.y + Math.min(enlargedHeight, (bottom + 0.5) * scaleY) * ky);
      context.drawImage(enlarged, (left - layout.x) / kx, (top - layout.y) / ky, (across - left) / kx, (down - top) / ky,
                        left, top, across - left, down - top);
    }
    shownLayout = layout;
    placeIndicator();
  }

  // The host's words ("volume 6 of 10", "Paused") over the picture's top left corner, in
  // the page and never in the machine's picture; empty words hide them.
  function indicate(text) {
    indicator.textContent = text;
    indicator.hidden = text === '';
    placeIndicator();
  }
  function placeIndicator() {
    if (!shownLayout || indicator.hidden) return;
    const ratio = window.devicePixelRatio || 1;
    indicator.style.left = (shownLayout.x / ratio + 8) + 'px';
    indicator.style.top = (shownLayout.y / ratio + 8) + 'px';
  }

  // The volume step an older page kept in the browser's local storage, or -1 for none (or
  // no storage).
  function savedVolume() {
    try {
      const kept = window.localStorage.getItem(volumeKey);
      return kept !== null && /^\d+$/.test(kept) ? Number(kept) : -1;
    } catch (error) {
      return -1;
    }
  }
  // The settings kept in the browser's storage as written there, or null for none.
  function savedSettings() {
    try {
      return window.localStorage.getItem(settingsKey);
    } catch (error) {
      return null;
    }
  }
  // The settings text kept from now on; it holds the volume too.
  function saveSettings(text) {
    try {
      window.localStorage.setItem(settingsKey, text);
      window.localStorage.removeItem(volumeKey);
    } catch (error) {
      console.warn(error);
    }
  }

  // The running journal in the browser's storage, as base64 (null clears it): at most a
  // second old when the tab is killed. A full storage costs the going on, never the game.
  function keepJournal(bytes) {
    try {
      if (bytes === null) {
        window.localStorage.removeItem(journalKey);
        return;
      }
      let text = '';
      for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
      window.localStorage.setItem(journalKey, btoa(text));
    } catch (error) {
      console.warn(error);
    }
  }
  function keptJournal() {
    try {
      const text = window.localStorage.getItem(journalKey);
      return text ? Uint8Array.from(atob(text), (c) => c.charCodeAt(0)) : null;
    } catch (error) {
      return null;
    }
  }

  // The flight so far as a file to keep and send: a download named for its moment.
  function keepFlight(bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'sunny-jet-flight-' + new Date().toISOString().replace(/[:.]/g, '-') + '.journal';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  const keepWhilePaused = document.getElementById('keep-while-paused');
  for (const button of document.querySelectorAll('button.keep-flight')) {
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      keepFlight(journalBytes());
      button.blur();
    });
  }

  // The first gamepad with the standard layout, as the host reads it. The browser's
  // gamepads are asked for only once one has announced itself (a pad does at its first
  // button), not at every frame of a game played without one.
  let padAnnounced = false;
  function padAnnouncedItself() {
    padAnnounced = true;
    if (!start.hidden) howToPlay('gamepad');
  }
  // Deliberate change: the browser polls its gamepads on a thread waking 250 times a
  // second for as long as the page listens for one to announce itself. Until one has, the
  // page listens wherever a pad may start or answer something, but not in a flight played
  // without one: a pad plugged in there is seen from the next pause, box or question on,
  // when the browser announces it to the page listening again.
  let padListening = false;
  let pausedNow = false;
  function listenForGamepads() {
    const flying = running && document.body.dataset.waiting === String(flightPoint) && !pausedNow;
    const wanted = padAnnounced || !flying;
    if (wanted === padListening) return;
    padListening = wanted;
    if (wanted) {
      window.addEventListener('gamepadconnected', padAnnouncedItself);
    } else {
      window.removeEventListener('gamepadconnected', padAnnouncedItself);
    }
  }
  function gamepad() {
    if (!padAnnounced) return null;
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      const held = (i) => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
      return {
        x: pad.axes[0] || 0,
        y: pad.axes[1] || 0,
        buttons: held(0) | held(1) << 1 | held(12) << 2 | held(13) << 3 | held(14) << 4 | held(15) << 5 |
          held(9) << 6 | held(8) << 7,
      };
    }
    return null;
  }

  // Deliberate change: paused, the page's buttons are the keyboard's (Tab moves among
  // them, Enter and Space press them), "Keep this flight" among them; going on, the keys
  // are the game's again, and the focus leaves the buttons.
  // Paused, the page also listens for a gamepad to announce itself.
  function paused(now) {
    pausedNow = now;
    listenForGamepads();
    keepWhilePaused.hidden = !now;
    if (!now && focusedControl()) document.activeElement.blur();
  }

  // A button of the page, or its file chooser, with the keyboard's focus; null for none.
  function focusedControl() {
    const focused = document.activeElement;
    return focused instanceof HTMLButtonElement || (focused instanceof HTMLInputElement && focused.type === 'file')
      ? focused : null;
  }
  function pressKeys(event) {
    return (event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space') && !event.altKey &&
           !event.ctrlKey && !event.metaKey;
  }

  // While the start or the end screen covers it, the page behind is out of the keyboard's
  // reach, and on the end screen its controls are gone: only the end screen's buttons.
  const pageBehind = document.getElementById('page');
  function covered(now, ending) {
    pageBehind.inert = now;
    document.body.classList.toggle('ended', ending);
  }
  covered(true, false);

  // The programs ended: the last picture worth showing stays, dimmed, under "Play again";
  // a refusal's words stay above it. The promise resolves when the player has asked to
  // play again and the data file has arrived whole.
  function ended(code) {
    running = false;
    listenForGamepads();
    if (code !== 0 && errors.length > 0) showMessage(errors.join('\n'));
    document.body.dataset.exitCode = String(code);
    return new Promise((resolve) => afterRest(() => offerPlayAgain(() => fetchThenRun(resolve))));
  }
  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }
  // After a rest, `next` waits for a parent's gesture (rest_gesture.js); else it runs now.
  function afterRest(next) {
    if (!sunnyJetRest.kept()) {
      next();
      return;
    }
    endScreen.hidden = false;
    sunnyJetRest.ask(next, gamepad);
  }
  // The end screen's "Play again", which runs next.
  function offerPlayAgain(next) {
    covered(true, true);
    endScreen.hidden = false;
    again.focus();
    playAgain = next;
    watchPadForPlayAgain();
  }

  function startAgain() {
    if (!playAgain) return;
    const next = playAgain;
    playAgain = null;
    endScreen.hidden = true;
    covered(false, false);
    message.hidden = true;
    errors.length = 0;
    delete document.body.dataset.exitCode;
    next();
  }
  again.addEventListener('click', startAgain);

  // A gamepad button pressed while the end screen shows plays again; one held since the
  // game counts only once let go and pressed.
  function watchPadForPlayAgain() { watchPad(() => playAgain !== null, startAgain); }

  // While `wanted` holds, a gamepad button pressed (after all were let go) does `act`.
  function watchPad(wanted, act) {
    let held = true;
    const look = () => {
      if (!wanted()) return;
      const pad = gamepad();
      const pressed = pad !== null && pad.buttons !== 0;
      if (pressed && !held) {
        act();
        return;
      }
      held = pressed;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  // Where the program waits now (pc::WaitingPoint's number), for the page's controls.
  const flightPoint = 6;
  function waiting(point) {
    document.body.dataset.waiting = String(point);
    listenForGamepads();
  }

  // Strings for the host live in the heap, never on its stack: while the program sleeps,
  // the stack that a call from here takes is given back only when it wakes.
  function heapString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    return at;
  }

  // Keys go to the machine; those it takes (arrows, Backspace, F1...) do nothing else.
  function pressKey(code, key, shift, ctrl, alt, repeat) {
    if (!running) return false;
    const codeAt = heapString(code), keyAt = heapString(key);
    const kept = Module._page_key(codeAt, keyAt, shift ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0, repeat ? 1 : 0) !== 0;
    Module._free(codeAt);
    Module._free(keyAt);
    return kept;
  }
  // A key let go (Tab ends fast-forward); a page that loses the keyboard lets go of Tab.
  function releaseKey(code) {
    if (!running) return;
    const codeAt = heapString(code);
    Module._page_key_up(codeAt);
    Module._free(codeAt);
  }

  // Text of any length; what the keyboard buffer cannot hold is lost.
  function typeText(text) {
    if (!running || text === '') return;
    const at = heapString(text);
    Module._page_text(at);
    Module._free(at);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  for (const button of document.querySelectorAll('button.fullscreen')) {
    button.addEventListener('click', (event) => {
      toggleFullscreen();
      event.currentTarget.blur();
    });
  }

  document.addEventListener('keydown', (event) => {
    // Enter and Space press a focused button of the page (the browser does), never the game;
    // elsewhere they start the page as a click does, and play again.
    if (pressKeys(event) && focusedControl()) return;
    if (!begun && pressKeys(event)) {
      event.preventDefault();
      if (!event.repeat) play();
      return;
    }
    if (playAgain && pressKeys(event)) {
      event.preventDefault();
      if (!event.repeat) startAgain();
      return;
    }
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
    typeText(typed.value);
    typed.value = '';
  });

  // The touch controls act through the host: a control by its place in the host's list.
  sunnyJetTouch.attach({
    control(index) { if (running) Module._page_control(index); },
    text: typeText,
    key: (code) => pressKey(code, code),
    release: releaseKey,
    focusTyping: () => typed.focus(),
  });
  // The start screen says how to play on this device.
  const startKeys = document.getElementById('start-keys');
  function howToPlay(device) {
    startKeys.textContent = {
      touch: 'Tap to start. Slide a finger on the left of the screen to fly; every button says what it does. ' +
             'The sound starts with your tap.',
      gamepad: 'Press a gamepad button to start. The stick flies the plane, A answers, Start is Enter. ' +
               'The sound starts with a click or a tap.',
    }[device] || startKeys.textContent;
  }
  function showTouch() { document.body.classList.add('touch'); resized = true; if (!start.hidden) howToPlay('touch'); }
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches) showTouch();
  window.addEventListener('touchstart', showTouch, { once: true, passive: true });

  // The loudspeaker's own thread in the browser: an audio worklet plays the samples the
  // host makes from a ring of its own, and asks the page for the next two blocks at once
  // (by message, which needs no cross-origin isolation, so the page plays in any games
  // site's frame) whenever no more than a block is left: each ask wakes the page's thread,
  // and two blocks an ask halve the wakes for about 10 ms more of sound in the ring. While
  // the page records its sound, it sends back what it played; whatever finds the ring full
  // is told, never dropped unseen.
  const speakerWorklet = `
    class SpeakerOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.block = options.processorOptions.block;
        this.ring = new Float32Array(4 * this.block);
        this.read = 0;
        this.queued = 0;
        this.asked = false;
        this.recording = false;
        this.port.onmessage = (event) => {
          if (typeof event.data === 'boolean') { this.recording = event.data; return; }
          const samples = event.data;
          const room = this.ring.length - this.queued;
          for (let i = 0; i < samples.length && this.queued < this.ring.length; ++i, ++this.queued) {
            this.ring[(this.read + this.queued) % this.ring.length] = samples[i];
          }
          if (samples.length > room) this.port.postMessage({ lost: samples.length - room });
          this.asked = false;
        };
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        const played = Math.min(out.length, this.queued);
        for (let i = 0; i < played; ++i) out[i] = this.ring[(this.read + i) % this.ring.length];
        this.read = (this.read + played) % this.ring.length;
        this.queued -= played;
        if (this.queued <= this.block && !this.asked) {
          this.asked = true;
          this.port.postMessage(2 * this.block);
        }
        if (this.recording) this.port.postMessage(out.slice());
        return true;
      }
    }
    registerProcessor('speaker-output', SpeakerOutput);`;

  // The host's samples for an ask of several blocks, made a block at a time: the host
  // keeps its distance behind the machine by the size of the device's block.
  function madeBlocks(count, frames, made) {
    const samples = new Float32Array(count);
    for (let at = 0; at < count; at += frames) samples.set(made(frames), at);
    return samples;
  }

  // Sound may start only from a click or a tap: the speaker's samples, made by the host
  // in blocks of `frames`, played by the worklet or, in a browser without audio
  // worklets, by a script processor on the page's own thread.
  async function startSound() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    // The device asks for a block at a time: the worklet wakes once for each block the
    // host makes, not three times. At the 10 ms blocks of an 'interactive' context the
    // sound's threads cost the browser about a point and a half of a core more.
    const frames = 1024;
    audio = new AudioContext({ sampleRate, latencyHint: frames / sampleRate });
    const buffer = Module._malloc(frames * 4);
    const made = (count) => {
      Module._speaker_fill(buffer, count);
      return HEAPF32.slice(buffer >> 2, (buffer >> 2) + count);
    };
    audio.resume();
    try {
      const module = URL.createObjectURL(new Blob([speakerWorklet], { type: 'application/javascript' }));
      await audio.audioWorklet.addModule(module);
      URL.revokeObjectURL(module);
      speaker = new AudioWorkletNode(audio, 'speaker-output', { numberOfInputs: 0, outputChannelCount: [1],
                                                                processorOptions: { block: frames } });
      speaker.port.onmessage = (event) => {
        if (typeof event.data === 'number') {
          const samples = madeBlocks(event.data, frames, made);
          speaker.port.postMessage(samples, [samples.buffer]);
        } else if (event.data instanceof Float32Array) {
          if (recording) recording.push(event.data);
        } else {
          soundLost += event.data.lost;
          console.warn('the sound lost ' + event.data.lost + ' samples: the worklet\'s ring was full');
        }
      };
      speaker.connect(audio.destination);
      soundPath = 'worklet';
    } catch (error) {
      console.warn('no audio worklet, the sound plays on the page\'s thread:', error);
      const processor = audio.createScriptProcessor(frames, 0, 1);
      processor.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        out.set(made(out.length));
        if (recording) recording.push(Float32Array.from(out));
      };
      processor.connect(audio.destination);
      soundPath = 'script processor';
    }
  }

  // The data file, fetched anew for every start, then the machine run. A download that
  // stopped is said so under "Play again", which fetches it afresh.
  async function fetchThenRun(run) {
    const path = '/' + dataFile;
    if (Module.FS.analyzePath(path).exists) Module.FS.unlink(path);
    const fetched = await sunnyJetFiles.dataFile(dataFile);
    if (!fetched.bytes) {
      showMessage(fetched.stopped);
      offerPlayAgain(() => fetchThenRun(run));
      return;
    }
    Module.FS.writeFile(path, fetched.bytes);
    running = true;
    resized = true;
    run();
  }

  // The machine starts on the player's click, playing the programs or a kept flight's
  // journal (the file's bytes) back.
  let begun = false;
  async function begin(journal, how) {
    if (begun) return;
    startNote.textContent = 'Loading...';
    // The kept rest is checked, and asked, by the program's routines.
    await runtimeReady;
    if (begun) return;
    if (sunnyJetRest.kept()) {
      sunnyJetRest.ask(() => begin(journal, how), gamepad);
      return;
    }
    begun = true;
    start.removeEventListener('click', play);
    startSound();
    start.hidden = true;
    start.style.display = 'none';
    covered(false, false);
    fetchThenRun(() => {
      if (!journal) {
        Module.callMain([]);
        return;
      }
      Module.FS.writeFile('/kept.journal', journal);
      Module.callMain([how, '/kept.journal'].concat(checkReplays ? ['--check'] : []));
    });
  }
  function play() { begin(null); }
  start.addEventListener('click', play);

  // A flight the tab was killed in: "Go on flying" replays it silently at full speed and
  // goes on from its moment; "Start again" forgets it.
  const leftOff = keptJournal();
  if (leftOff) {
    document.getElementById('left-off').hidden = false;
    document.getElementById('go-on').addEventListener('click', (event) => {
      event.stopPropagation();
      begin(leftOff, '--go-on');
    });
    document.getElementById('afresh').addEventListener('click', (event) => {
      event.stopPropagation();
      keepJournal(null);
      play();
    });
  }

  // A kept flight, opened from the start screen or dropped on it, plays back.
  async function watchFile(file) {
    if (!file || !start.isConnected || start.hidden) return;
    begin(new Uint8Array(await file.arrayBuffer()), '--replay');
  }
  const watchInput = document.getElementById('watch-file');
  document.getElementById('watch').addEventListener('click', (event) => event.stopPropagation());
  watchInput.addEventListener('change', () => watchFile(watchInput.files[0]));
  start.addEventListener('dragover', (event) => event.preventDefault());
  start.addEventListener('drop', (event) => {
    event.preventDefault();
    watchFile(event.dataTransfer.files[0]);
  });

  // The journal of the run going on, or of the one that ended last.
  function journalBytes() {
    const sizeAt = Module._malloc(4);
    const at = Module._page_journal(sizeAt);
    const bytes = HEAPU8.slice(at, at + HEAP32[sizeAt >> 2]);
    Module._free(sizeAt);
    return bytes;
  }
  // A gamepad alone starts the page too.
  listenForGamepads();
  watchPad(() => !begun, play);

  // For the page's tests: where the picture is in the canvas, the sound's sample rate, and
  // the samples played from now on.
  window.sunnyJetTest = {
    layout: () => shownLayout,
    // How many of the canvas's pixels differ by more than rounding from the whole picture
    // drawn afresh, after the draws of changed parts.
    partDrawErrors() {
      const check = document.createElement('canvas');
      check.width = canvas.width;
      check.height = canvas.height;
      const checkContext = check.getContext('2d', { alpha: false });
      checkContext.imageSmoothingEnabled = true;
      checkContext.imageSmoothingQuality = 'low';
      checkContext.drawImage(enlarged, shownLayout.x, shownLayout.y, shownLayout.width, shownLayout.height);
      const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const whole = checkContext.getImageData(0, 0, canvas.width, canvas.height).data;
      let errors = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (Math.abs(shown[i] - whole[i]) + Math.abs(shown[i + 1] - whole[i + 1]) + Math.abs(shown[i + 2] - whole[i + 2]) > 3) ++errors;
      }
      return errors;
    },
    soundRate: () => (audio ? audio.sampleRate : 0),
    soundPath: () => soundPath,
    // How many samples the worklet's ring had no room for.
    soundLost: () => soundLost,
    // The journal so far, in base64; replays from here on hand over their check.
    journal() {
      const bytes = journalBytes();
      let text = '';
      for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
      return btoa(text);
    },
    checkReplays() { checkReplays = true; },
    replayCheck: () => replayCheck,
    recordSound() {
      recording = [];
      if (speaker) speaker.port.postMessage(true);
    },
    takeSound() {
      const all = recording || [];
      recording = null;
      if (speaker) speaker.port.postMessage(false);
      const joined = new Float32Array(all.reduce((n, part) => n + part.length, 0));
      let at = 0;
      for (const part of all) { joined.set(part, at); at += part.length; }
      return joined;
    },
  };

  if ('serviceWorker' in navigator && !sunnyJetFiles.fromFile) {
    window.addEventListener('load', () => navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' }).catch(() => {}));
  }
})();
