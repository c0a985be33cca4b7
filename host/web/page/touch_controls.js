'use strict';
// The touch screen's controls: only those that act where the program waits, as the host
// hands them over (Module.page.controls), each in words. In flight a stick (a finger put
// down anywhere on the left part of the screen and slid); at a name a keyboard drawn here;
// elsewhere the answers as big buttons. Ending the game takes a hold of a second. Pause,
// the volume and fullscreen sit in a corner. The page (page.js) gives the means to act:
// control(index), text(characters), key(code), release(code) and focusTyping().
window.sunnyJetTouch = (function () {
  const left = document.getElementById('left-controls');
  const right = document.getElementById('right-controls');
  const zone = document.getElementById('stick-zone');
  const ring = document.getElementById('stick');
  const knob = document.getElementById('knob');
  // Pause, the volume and fullscreen stay first on the left at every point.
  const corner = [...left.children];
  const holdTime = 1000;
  // How far a finger slides from where it went down before the stick steers, and how
  // often a held direction presses again, as a held key repeats.
  const deadZone = 12;
  const repeatEvery = 60;
  let act = null;
  let steering = {};
  // The controls shown, and whether the name's keyboard shows its digits for its letters.
  let shown = null;
  let digits = false;

  function button(words, role, press) {
    const made = document.createElement('button');
    made.textContent = words;
    made.className = 'control ' + role;
    made.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      press();
    });
    // A tap's click, or Enter and Space on a focused button; the pointer already pressed.
    made.addEventListener('click', (event) => { if (event.detail === 0) press(); });
    return made;
  }

  // The leave control: it acts only once held for a second, so that a thumb passing over
  // it ends nothing; it fills as it is held.
  function holdButton(words, press) {
    const made = document.createElement('button');
    made.textContent = 'Hold: ' + words;
    made.className = 'control leave';
    let timer = null;
    const release = () => {
      clearTimeout(timer);
      timer = null;
      made.classList.remove('held');
    };
    const hold = () => {
      made.classList.add('held');
      timer = setTimeout(() => { release(); press(); }, holdTime);
    };
    made.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      made.setPointerCapture(event.pointerId);
      hold();
    });
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) made.addEventListener(name, release);
    // On the keyboard, Enter or Space held on the focused button holds it as a finger does.
    const pressing = (event) => event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space';
    made.addEventListener('keydown', (event) => {
      if (!pressing(event)) return;
      event.preventDefault();
      if (timer === null) hold();
    });
    made.addEventListener('keyup', (event) => { if (pressing(event)) release(); });
    return made;
  }

  // Shows the controls that act now (controls_json's form); a name's keyboard starts on
  // its letters.
  function show(controls) {
    shown = controls;
    digits = false;
    lay(controls);
  }

  function lay(controls) {
    left.replaceChildren(...corner);
    right.replaceChildren();
    document.body.classList.toggle('flying', controls.controls.some((c) => c.role === 'steer'));
    steering = {};
    const answers = [];
    controls.controls.forEach((control, index) => {
      const press = () => act.control(index);
      if (control.role === 'steer') steering[control.words] = index;
      else if (control.role === 'leave') right.append(holdButton(control.words, press));
      else answers.push(button(control.words, controls.typed !== '' ? 'field' : control.role, press));
    });
    if (controls.typed !== '') answers.push(...drawnKeyboard(controls.typed));
    right.prepend(...answers);
    left.dataset.count = left.children.length;
    right.dataset.count = right.children.length;
  }

  // Deliberate change: the name's keyboard shows its letters, or its digits, across both
  // sides where two thumbs reach them, one layout at a time so that every key keeps a
  // thumb's size on a small screen; a key switches between them. Anything else the
  // device's own keyboard types, which stays a choice. Returns the keys that go with the
  // field's answers.
  function drawnKeyboard(typed) {
    const of = (pattern) => [...typed].filter((c) => pattern.test(c));
    const letters = of(/[A-Z]/), numbers = of(/[0-9]/);
    const keys = (digits ? numbers : letters).map((c) => button(c, 'letter', () => act.text(c)));
    const half = Math.ceil(keys.length / 2);
    left.append(...keys.slice(0, half));
    right.prepend(...keys.slice(half));
    const extra = [button('Device keys', 'device', () => act.focusTyping())];
    if (letters.length > 0 && numbers.length > 0) {
      extra.push(button(digits ? 'ABC' : '123', 'layout', () => {
        // A key with the keyboard's focus keeps it in the new layout.
        const focused = document.activeElement.classList.contains('layout');
        digits = !digits;
        lay(shown);
        if (focused) right.querySelector('button.layout').focus();
      }));
    }
    return extra;
  }

  // The stick: steering presses the direction's control again and again while the finger
  // stays off the centre that way.
  let finger = null;
  let repeat = null;
  function steer() {
    if (!finger) return;
    for (const [words, on] of [['Left', finger.dx < -deadZone], ['Right', finger.dx > deadZone],
                               ['Up', finger.dy < -deadZone], ['Down', finger.dy > deadZone]]) {
      if (on && steering[words] !== undefined) act.control(steering[words]);
    }
    repeat = setTimeout(steer, repeatEvery);
  }
  function placeStick(x, y) {
    const box = zone.getBoundingClientRect();
    ring.style.left = (x - box.left) + 'px';
    ring.style.top = (y - box.top) + 'px';
  }
  zone.addEventListener('pointerdown', (event) => {
    if (finger) return;
    event.preventDefault();
    zone.setPointerCapture(event.pointerId);
    finger = { id: event.pointerId, x: event.clientX, y: event.clientY, dx: 0, dy: 0 };
    ring.classList.add('held');
    placeStick(event.clientX, event.clientY);
    knob.style.transform = '';
    steer();
  });
  zone.addEventListener('pointermove', (event) => {
    if (!finger || event.pointerId !== finger.id) return;
    finger.dx = event.clientX - finger.x;
    finger.dy = event.clientY - finger.y;
    const reach = Math.min(1, 40 / Math.max(1, Math.hypot(finger.dx, finger.dy)));
    knob.style.transform = 'translate(' + finger.dx * reach + 'px, ' + finger.dy * reach + 'px)';
  });
  function letGo(event) {
    if (!finger || event.pointerId !== finger.id) return;
    finger = null;
    clearTimeout(repeat);
    ring.classList.remove('held');
    ring.style.left = ring.style.top = knob.style.transform = '';
  }
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) zone.addEventListener(name, letGo);

  // The corner's buttons press the host's own keys; fast-forward lasts while held.
  for (const made of corner.filter((b) => b.dataset.code)) {
    const code = made.dataset.code;
    made.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (made.dataset.held !== undefined) made.setPointerCapture(event.pointerId);
      act.key(code);
    });
    if (made.dataset.held !== undefined) {
      for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) made.addEventListener(name, () => act.release(code));
    }
    // Enter or Space on the focused button: a press, let go at once for a held one.
    made.addEventListener('click', (event) => {
      if (event.detail !== 0) return;
      act.key(code);
      if (made.dataset.held !== undefined) act.release(code);
    });
  }

  return {
    attach(means) { act = means; },
    show,
  };
})();
