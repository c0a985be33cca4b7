'use strict';
// The grown-ups' settings: a corner button that opens them only when held for two
// seconds (a tap, or Enter let go sooner, only says so), and a panel over the picture
// with the host's own menu, its items and choices as the program hands them over
// (page_settings_menu). A choice is made by the program (page_choose_setting), which keeps
// it and applies it at once; the panel then shows the menu afresh. While the panel shows,
// the page counts as hidden to the host, so that the machine and the play time stand
// still. The hand setting mirrors the touch controls.
window.sunnyJetSettings = (function () {
  const holdTime = 2000;
  const panel = document.getElementById('settings-panel');
  const items = document.getElementById('settings-items');
  const note = document.getElementById('settings-note');
  const close = document.getElementById('settings-close');
  // Items with more choices than this are stepped through with - and +, so that a phone's
  // row holds them.
  const longestRow = 5;
  let ready = false;
  let noteTimer = null;

  // The menu as the program holds it now: {items: [{name, choices, choice, touchOnly}],
  // leftHanded}.
  function menu() {
    return JSON.parse(Module.UTF8ToString(Module._page_settings_menu()));
  }

  function say(words) {
    note.textContent = words;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, 3000);
  }

  function applyHand(shown) { document.body.classList.toggle('left-handed', shown.leftHanded); }

  function choiceButton(words, chosen, choose) {
    const made = document.createElement('button');
    made.className = 'setting-choice';
    made.textContent = words;
    made.setAttribute('aria-pressed', chosen ? 'true' : 'false');
    made.addEventListener('click', choose);
    return made;
  }

  // Each item's name and its choices, the chosen one marked; the focus stays on the
  // control that made the change.
  function render() {
    const shown = menu();
    applyHand(shown);
    const focused = document.activeElement && items.contains(document.activeElement) ? document.activeElement.dataset.at : null;
    const rows = [];
    shown.items.forEach((item, index) => {
      if (item.touchOnly && !document.body.classList.contains('touch')) return;
      const row = document.createElement('div');
      row.className = 'setting';
      const name = document.createElement('div');
      name.className = 'setting-name';
      name.id = 'setting-' + index;
      name.textContent = item.name;
      const choices = document.createElement('div');
      choices.className = 'setting-choices';
      choices.setAttribute('role', 'group');
      choices.setAttribute('aria-labelledby', name.id);
      const choose = (choice) => () => {
        Module._page_choose_setting(index, choice);
        render();
      };
      if (item.choices.length > longestRow) {
        const down = choiceButton('\u2212', false, choose(Math.max(0, item.choice - 1)));
        const up = choiceButton('+', false, choose(Math.min(item.choices.length - 1, item.choice + 1)));
        down.setAttribute('aria-label', item.name + ' down');
        up.setAttribute('aria-label', item.name + ' up');
        const value = document.createElement('span');
        value.className = 'setting-value';
        value.textContent = item.choices[item.choice];
        down.dataset.at = index + ' down';
        up.dataset.at = index + ' up';
        choices.append(down, value, up);
      } else {
        item.choices.forEach((words, choice) => {
          const made = choiceButton(words, choice === item.choice, choose(choice));
          made.dataset.at = index + ' ' + choice;
          choices.append(made);
        });
      }
      row.append(name, choices);
      rows.push(row);
    });
    items.replaceChildren(...rows);
    const refocus = focused && items.querySelector('[data-at="' + focused + '"]');
    if (refocus) refocus.focus();
  }

  // The finger or the key that held the button open is still down when the panel shows:
  // its lift, and the tap or the key's repeats the browser makes of it, choose nothing.
  let quietUntil = 0;
  function quietTillLetGo() {
    quietUntil = Infinity;
    const names = ['pointerup', 'pointercancel', 'keyup'];
    const letGo = () => {
      quietUntil = performance.now() + 400;
      for (const name of names) window.removeEventListener(name, letGo, true);
    };
    for (const name of names) window.addEventListener(name, letGo, true);
  }
  panel.addEventListener('click', (event) => {
    if (performance.now() >= quietUntil) return;
    event.preventDefault();
    event.stopPropagation();
  }, true);

  function open() {
    if (!ready) return;
    render();
    panel.hidden = false;
    note.hidden = true;
    quietTillLetGo();
    close.focus();
  }
  // Closed, the focus leaves the page's buttons, so that the keys go to the game again.
  function shut() {
    panel.hidden = true;
    if (document.activeElement) document.activeElement.blur();
  }
  close.addEventListener('click', shut);

  // A corner button: held two seconds with a finger, the mouse, Enter or Space, it opens
  // the panel; let go sooner, it only says how. It fills as it is held.
  function holdToOpen(made) {
    let timer = null;
    const begin = () => {
      if (timer !== null) return;
      made.classList.add('held');
      timer = setTimeout(() => {
        timer = null;
        made.classList.remove('held');
        open();
      }, holdTime);
    };
    const end = () => {
      if (timer === null) return;
      clearTimeout(timer);
      timer = null;
      made.classList.remove('held');
      say('Hold for the grown-ups\' settings');
    };
    made.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      made.setPointerCapture(event.pointerId);
      begin();
    });
    for (const name of ['pointerup', 'pointercancel']) made.addEventListener(name, end);
    // Enter and Space hold it from the keyboard; they do not reach the machine.
    made.addEventListener('keydown', (event) => {
      if (event.code !== 'Enter' && event.code !== 'NumpadEnter' && event.code !== 'Space') return;
      event.preventDefault();
      event.stopPropagation();
      begin();
    });
    made.addEventListener('keyup', (event) => {
      if (event.code !== 'Enter' && event.code !== 'NumpadEnter' && event.code !== 'Space') return;
      event.preventDefault();
      event.stopPropagation();
      end();
    });
    made.addEventListener('blur', end);
    made.addEventListener('click', (event) => event.preventDefault());
  }
  for (const made of document.querySelectorAll('button.settings-hold')) holdToOpen(made);

  // While the panel shows, keys work it and never reach the machine: Tab moves among its
  // buttons, Enter and Space press them, Esc closes it.
  document.addEventListener('keydown', (event) => {
    if (panel.hidden) return;
    event.stopPropagation();
    if (event.code === 'Escape') {
      event.preventDefault();
      shut();
    }
  }, true);

  return {
    // Once the program is loaded: the kept hand applied to the touch controls.
    attach() {
      ready = true;
      applyHand(menu());
    },
    shown: () => !panel.hidden,
  };
})();
