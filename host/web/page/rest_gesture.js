'use strict';
// Host convenience: after the rest a play-time limit called for, nothing plays again until
// a parent's gesture, and the rest is kept in the browser's storage until then, so that
// closing the tab does not undo it. The gesture: a sum typed with the keys' digits or the
// buttons here and Enter; or a hold of the button here or of a gamepad's Start. The sum,
// its check, the hold's time and what a kept rest is are the program's, as the window asks
// them (host/web/page_rest.cpp); this panel shows them and takes the gestures, so it is
// used only once the program's runtime is ready.
window.sunnyJetRest = (function () {
  const restKey = 'sunny-jet rest';
  const panel = document.getElementById('rest');
  const sum = document.getElementById('rest-sum');
  const said = document.getElementById('rest-said');
  const hold = document.getElementById('rest-hold');
  const digits = document.getElementById('rest-digits');
  let then = null;  // what to do once the question is answered, while the panel shows
  let fingerDown = false;  // a finger or a pointer's button on the hold button

  // The storage's bytes go to the program in the heap, never on its stack (page.js says why).
  function kept() {
    const stored = localStorage.getItem(restKey);
    const text = stored ?? '';
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    const rest = Module._page_rest_kept(at, stored === null ? -1 : size - 1) !== 0;
    Module._free(at);
    return rest;
  }
  // The record the program keeps (WebHost::keep_rest).
  function keep(record) { localStorage.setItem(restKey, record); }

  function show() {
    sum.textContent = Module.UTF8ToString(Module._page_rest_sum());
    said.textContent = Module.UTF8ToString(Module._page_rest_said());
  }
  function type(digit) {
    if (!then) return;
    Module._page_rest_type(digit.charCodeAt(0));
    show();
  }
  function rubOut() {
    if (!then) return;
    Module._page_rest_rub_out();
    show();
  }
  function answer() {
    if (!then) return;
    const right = Module._page_rest_enter() !== 0;
    show();
    if (right) done();
  }
  function done() {
    const next = then;
    then = null;
    panel.hidden = true;
    hold.classList.remove('held');
    localStorage.removeItem(restKey);
    next();
  }

  // Shows a new question, once; `next` runs after the gesture. `gamepad` reads the pad as
  // the host does (bit 6 Start). The hold is told on every frame, so that its time passes.
  function ask(next, gamepad) {
    if (then) return;
    then = next;
    Module._page_rest_ask(Math.floor(Math.random() * 2 ** 32));
    panel.dataset.first = String(Module._page_rest_first());
    panel.dataset.second = String(Module._page_rest_second());
    panel.hidden = false;
    show();
    const look = () => {
      if (!then) return;
      const pad = gamepad();
      const start = pad !== null && (pad.buttons & 1 << 6) !== 0;
      if (Module._page_rest_hold(start || fingerDown ? 1 : 0) !== 0) {
        done();
        return;
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  for (let digit = 0; digit <= 9; ++digit) {
    const made = document.createElement('button');
    made.textContent = String(digit);
    made.addEventListener('click', () => type(String(digit)));
    digits.appendChild(made);
  }
  document.getElementById('rest-rub-out').addEventListener('click', rubOut);
  document.getElementById('rest-enter').addEventListener('click', answer);
  // The hold button fills as it is held; letting go starts the hold again.
  hold.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    fingerDown = true;
    hold.classList.add('held');
  });
  for (const up of ['pointerup', 'pointercancel', 'pointerleave']) {
    hold.addEventListener(up, () => {
      fingerDown = false;
      hold.classList.remove('held');
    });
  }
  // While it asks, the keys answer it and reach nothing else of the page.
  document.addEventListener('keydown', (event) => {
    if (!then) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat) return;
    if (/^[0-9]$/.test(event.key)) type(event.key);
    else if (event.key === 'Backspace') rubOut();
    else if (event.key === 'Enter') answer();
  });

  return { kept, keep, ask };
})();
