'use strict';
// Host convenience: after the rest a play-time limit called for, nothing plays again until
// a parent's gesture, and the rest is kept in the browser's storage until then, so that
// closing the tab does not undo it. The gesture: a sum a young child cannot do yet (two
// numbers of two digits, new each time), typed with the keys' digits or the buttons here
// and Enter; or a hold of five seconds, of the button here or of a gamepad's Start.
// Anything but the exact record in the storage is no rest.
window.sunnyJetRest = (function () {
  const restKey = 'sunny-jet rest';
  const record = 'sunny-jet rest\n';
  const holdTime = 5000;
  const panel = document.getElementById('rest');
  const sum = document.getElementById('rest-sum');
  const said = document.getElementById('rest-said');
  const hold = document.getElementById('rest-hold');
  const digits = document.getElementById('rest-digits');
  let asked = null;  // the sum and what to do once it is answered, while the panel shows

  function kept() {
    const stored = localStorage.getItem(restKey);
    if (stored !== null && stored !== record) console.warn('the kept rest is damaged: it is taken as none');
    return stored === record;
  }
  function keep() { localStorage.setItem(restKey, record); }

  function number() { return 12 + Math.floor(Math.random() * 78); }
  function show() {
    sum.textContent = asked.first + ' + ' + asked.second + ' = ' + asked.typed + '_';
    panel.dataset.first = String(asked.first);
    panel.dataset.second = String(asked.second);
  }
  function type(digit) {
    if (!asked || asked.typed.length >= 3) return;
    asked.typed += digit;
    said.textContent = '';
    show();
  }
  function rubOut() {
    if (!asked) return;
    asked.typed = asked.typed.slice(0, -1);
    show();
  }
  function answer() {
    if (!asked) return;
    const right = asked.typed !== '' && Number(asked.typed) === asked.first + asked.second;
    asked.typed = '';
    said.textContent = right ? '' : 'Not right, try again.';
    show();
    if (right) done();
  }
  function done() {
    const then = asked.then;
    asked = null;
    panel.hidden = true;
    localStorage.removeItem(restKey);
    then();
  }

  // Shows the question, once; `then` runs after the gesture. `gamepad` reads the pad as
  // the host does (bit 6 Start).
  function ask(then, gamepad) {
    if (asked) return;
    asked = { first: number(), second: number(), typed: '', then };
    said.textContent = '';
    panel.hidden = false;
    show();
    let since = null;
    const look = () => {
      if (!asked) return;
      const pad = gamepad();
      const start = pad !== null && (pad.buttons & 1 << 6) !== 0;
      since = start ? since ?? performance.now() : null;
      if (since !== null && performance.now() - since >= holdTime) {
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
  // The hold fills as it is held and acts once full; letting go starts it again.
  let holding = null;
  hold.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    hold.classList.add('held');
    holding = setTimeout(() => { hold.classList.remove('held'); if (asked) done(); }, holdTime);
  });
  for (const up of ['pointerup', 'pointercancel', 'pointerleave']) {
    hold.addEventListener(up, () => {
      clearTimeout(holding);
      hold.classList.remove('held');
    });
  }
  // While it asks, the keys answer it and reach nothing else of the page.
  document.addEventListener('keydown', (event) => {
    if (!asked) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat) return;
    if (/^[0-9]$/.test(event.key)) type(event.key);
    else if (event.key === 'Backspace') rubOut();
    else if (event.key === 'Enter') answer();
  });

  return { kept, keep, ask };
})();
