#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven by Selenium.

    page_test.py CASE PAGE_DIRECTORY BUILD_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN MEASURE_TONE PLANE_ROW [ZIP VERSION | FOLDER]

(ZIP and VERSION for the case zip: the page's zip and the version its start screen shows;
FOLDER for the case pad_journal: where Window.GamepadAlone left its journal and check.)

The canvas's pixels are compared with the headless host's frames at the same point of the
same script, the page's own samples are measured for the menu's beep, and screenshots of
the page are kept in BUILD_DIRECTORY/web_shots for looking at.
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zipfile

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

import page_driver
from page_driver import (DATA_FILE, FORM_KEYS, WHOLE, browser, canvas_png, clean_up, climb, configure, exit_code, fail, frame_of,
                         gamepad_polling_wakes, headless_frame, key, keys, marked_version, measured_tones, page_copy,
                         page_files, plane_row, play_to_the_runway, press, runway_frames, same, screenshot, serve, served_name,
                         service_worker_scope, start, to_the_first_box, to_the_runway, wait_for_picture)

def case_play():
    """The start screen, the first picture at once after the click, the intro's verse and
    menu, the menu's wrong-key beep in the page's own samples, and softer after F8,
    "Loading... Please Wait." while the game starts, the entry form, a name, a level and N
    typed, the first passenger's box closed with ENTER and the plane climbing after Up; the
    keys the page takes do not scroll or leave it; ESC ends with code 0."""
    verse = headless_frame('verse', 'intro', 40)
    menu = headless_frame('menu', 'intro', 44, 'SPACE@40', 'SPACE@41', 'SPACE@42')
    loading = headless_frame('loading', 'intro', 47, 'SPACE@40', 'SPACE@41', 'SPACE@42', 'x@44', 'p@45')
    form = headless_frame('form', 'game', 7)
    game = headless_frame('game', 'game', 17, *FORM_KEYS, 'ENTER@16.5')
    box = headless_frame('box', 'game', 24, *FORM_KEYS)
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        screenshot(driver, 'desktop_start')
        driver.execute_script('''
            window.keptKeys = [];
            window.addEventListener('keydown', (e) => window.keptKeys.push(e.code + (e.defaultPrevented ? ' kept' : ' passed')));''')
        driver.find_element(By.ID, 'start').click()
        # The intro's speed measurement shows nothing and sounds nothing: the machine runs
        # ahead through it, and the first picture comes at once.
        clicked = time.monotonic()
        while not driver.execute_script('''
                const c = document.getElementById('picture');
                const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
                for (let i = 0; i < pixels.length; i += 4) if (pixels[i] || pixels[i + 1] || pixels[i + 2]) return true;
                return false;'''):
            if time.monotonic() - clicked > 2:
                fail('no picture within 2 s of the click')
            time.sleep(0.1)
        print('the click to the first picture: %.1f s' % (time.monotonic() - clicked))
        to_the_menu(driver, verse, menu)
        screenshot(driver, 'desktop_menu')
        menu_beeps(driver, 'worklet')
        wait_for_picture(driver, loading, WHOLE, 3, '"Loading... Please Wait." while the game starts')
        wait_for_picture(driver, form, WHOLE, 10, 'the entry form')
        keys(driver, 'F1', 'F1', 'a', 'n', 'n', 'x', 'Backspace', 'a', 'Enter', '1', 'Enter', 'n', 'Enter')
        wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box')
        screenshot(driver, 'desktop_box')
        key(driver, 'Enter')
        # Everything outside the play field (byte columns 5-74, rows 24-135) is the same, but
        # for the score (x 156-211, y 176-199): the plane may have caught something already.
        shot = wait_for_picture(driver, game, (0, 136, 320, 176), 5, 'the bottom of the game screen')
        for region in [(0, 176, 156, 200), (212, 176, 320, 200), (0, 0, 320, 24), (0, 24, 20, 136),
                       (300, 24, 320, 136)]:
            ok, report = same(shot, game, region)
            if not ok:
                fail('the game screen differs in %r\n%s' % (region, report))
        ground, flying = climb(driver, lambda: key(driver, 'ArrowUp', pause=0.06))
        screenshot(driver, 'desktop_flying')
        if ground < 110:
            fail('the plane is not on the runway after the message box (row %d)' % ground)
        if flying > ground - 20:
            fail('the plane did not fly up (row %d, then %d)' % (ground, flying))
        kept = driver.execute_script('return window.keptKeys')
        for name in ['ArrowUp', 'Backspace', 'F1']:
            if name + ' passed' in kept or name + ' kept' not in kept:
                fail('the page does not keep %s to itself: %r' % (name, kept))
        keys(driver, 'Escape', 'Escape')
        code = exit_code(driver, 5)
        if code != 0:
            fail('ESC ended the game with %r' % code)
    finally:
        driver.quit()
        server.shutdown()


def to_the_menu(driver, verse, menu):
    """From the click to the intro's menu: the first verse, and three pages turned."""
    wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
    for _ in range(3):
        key(driver, ' ')
        time.sleep(1)
    wait_for_picture(driver, menu, WHOLE, 5, 'the menu')


def menu_beeps(driver, path):
    """At the intro's menu, the sound played by that path (the audio worklet, or the script
    processor on the page's own thread): a wrong key beeps; F8 turns the master volume a
    step (3 dB) down, shown in the title, without reaching the menu (which would beep at
    it); the next wrong key beeps that much more softly; no sample found the worklet's ring
    full. P starts the game."""
    if driver.execute_script('return window.sunnyJetTest.soundPath()') != path:
        fail('the sound does not play through the %s: %s' % (path, driver.execute_script('return window.sunnyJetTest.soundPath()')))
    driver.execute_script('window.sunnyJetTest.recordSound()')
    key(driver, 'x')
    time.sleep(1)
    key(driver, 'F8')
    if 'volume 7 of 10' not in driver.title:
        fail('F8 does not show the volume a step down in the title: %r' % driver.title)
    time.sleep(1)
    key(driver, 'x')
    time.sleep(1)
    key(driver, 'p')
    tones = [line.split() for line in measured_tones(driver).splitlines()]
    # Divisor 2000: 596.6 Hz, at the speaker stream's pace, which may be up to 0.5% off the
    # machine's to follow the browser's audio clock, which headless Chromium's drifts from.
    if len(tones) != 2 or not all(593.1 < float(tone[3]) < 600.1 for tone in tones):
        fail('not two beeps at 596.6 Hz in the page\'s sound: %r' % tones)
    softer = float(tones[1][4]) / float(tones[0][4])
    if not 0.65 < softer < 0.76:
        fail('the second beep is not 3 dB softer: %.3f of the first' % softer)
    lost = driver.execute_script('return window.sunnyJetTest.soundLost()')
    if lost:
        fail('the worklet\'s ring had no room for %d of the samples the host made' % lost)
    print('beeps:', tones, 'the second %.3f of the first' % softer)


def case_sound_fallback():
    """In a browser without audio worklets, the sound plays through a script processor on
    the page's thread: the menu's beeps as through the worklet."""
    verse = headless_frame('verse', 'intro', 40)
    menu = headless_frame('menu', 'intro', 44, 'SPACE@40', 'SPACE@41', 'SPACE@42')
    loading = headless_frame('loading', 'intro', 47, 'SPACE@40', 'SPACE@41', 'SPACE@42', 'x@44', 'p@45')
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
        'source': 'delete BaseAudioContext.prototype.audioWorklet; delete window.AudioWorkletNode;'})
    try:
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        to_the_menu(driver, verse, menu)
        menu_beeps(driver, 'script processor')
        wait_for_picture(driver, loading, WHOLE, 3, '"Loading... Please Wait." while the game starts')
    finally:
        driver.quit()
        server.shutdown()


def case_keys():
    """One key of each kind, as the browser sends it, reaches the programs: ESC ends the
    intro; a letter, a Shift letter, a digit row key and the keypad's 7 with NumLock on (its
    digit) type the name; Enter and the keypad's Enter answer the form and close the first
    passenger's box; the keypad's 8 with NumLock off flies the plane up, ArrowDown down."""
    verse = headless_frame('verse', 'intro', 40)
    name = headless_frame('name', 'game', 8, 'a@7', 'B@7.2', '3@7.4', '7@7.6')
    box = headless_frame('box', 'game', 24, 'a@7', 'B@7.2', '3@7.4', '7@7.6', 'ENTER@7.8', '1@8', 'ENTER@8.2',
                         'n@8.4', 'ENTER@8.6')
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        key(driver, 'Escape')
        wait_for_picture(driver, headless_frame('form', 'game', 7), WHOLE, 15, 'the entry form after ESC in the intro')
        press(driver, 'KeyA', 'a', 65, 'a')
        press(driver, 'KeyB', 'B', 66, 'B', modifiers=8)
        press(driver, 'Digit3', '3', 51, '3')
        press(driver, 'Numpad7', '7', 103, '7')
        wait_for_picture(driver, name, WHOLE, 5, 'the name typed with a letter, Shift, a digit and the keypad')
        keys(driver, 'Enter', '1', 'Enter', 'n')
        press(driver, 'NumpadEnter', 'Enter', 13, '\r')
        wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box')
        press(driver, 'NumpadEnter', 'Enter', 13, '\r')
        ground, flying = climb(driver, lambda: press(driver, 'Numpad8', 'ArrowUp', 38, pause=0.06))
        for _ in range(6):
            key(driver, 'ArrowDown', pause=0.06)
        time.sleep(0.3)
        lower = plane_row(driver, 'lower')
        if ground < 110 or flying > ground - 20:
            fail('the keypad\'s 8 with NumLock off did not fly the plane up (row %d, then %d)' % (ground, flying))
        if lower < flying + 10:
            fail('ArrowDown did not fly the plane down (row %d, then %d)' % (flying, lower))
        print('plane rows: %d on the runway, %d after the keypad\'s 8, %d after ArrowDown' % (ground, flying, lower))
    finally:
        driver.quit()
        server.shutdown()


def finger_down(driver, element):
    """A finger on an element's centre."""
    box = driver.execute_script('const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];',
                                element)
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': box[0], 'y': box[1]}]})


def finger_up(driver):
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def touch(driver, element, hold=0.0):
    """A finger on an element's centre, lifted after hold seconds."""
    finger_down(driver, element)
    time.sleep(max(hold, 0.05))
    finger_up(driver)
    time.sleep(0.2)


def button(driver, label):
    for found in driver.find_elements(By.CSS_SELECTOR, 'button'):
        if found.text == label or found.get_attribute('aria-label') == label:
            return found
    fail('no %s button' % label)


def shown_controls(driver):
    """The touch controls shown now: each button's words and box in CSS pixels, and the
    stick's box (None where it is not shown)."""
    return driver.execute_script('''
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        const shown = [...document.querySelectorAll('.controls button')].filter((b) => b.getBoundingClientRect().width > 0);
        const stick = document.getElementById('stick');
        return {buttons: shown.map((b) => [b.textContent, box(b)]),
                stick: stick.getBoundingClientRect().width > 0 ? box(stick) : null};''')


def tap(driver, words, seconds=0, hold=0.0):
    """A finger on the touch control with these words, lifted after hold seconds; waits up
    to seconds for it to be shown."""
    deadline = time.monotonic() + seconds
    while True:
        for found in driver.find_elements(By.CSS_SELECTOR, '.controls button'):
            if found.text == words and found.is_displayed():
                touch(driver, found, hold)
                return
        if time.monotonic() > deadline:
            fail('no %r control among %r' % (words, [b for b, _ in shown_controls(driver)['buttons']]))
        time.sleep(0.1)


def stick_down(driver, dx, dy):
    """A finger put down on the left part of the screen and slid by (dx, dy) CSS pixels, held."""
    x, y = driver.execute_script('const r = document.getElementById("stick-zone").getBoundingClientRect();'
                                 'return [r.left + r.width / 4, r.top + r.height / 2];')
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
    for step in range(1, 5):
        driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchMove',
                                                            'touchPoints': [{'x': x + dx * step / 4, 'y': y + dy * step / 4}]})


def waiting_point(driver):
    return driver.execute_script('return document.body.dataset.waiting || null')


def wait_for_point(driver, point, seconds, what):
    deadline = time.monotonic() + seconds
    while waiting_point(driver) != point:
        if time.monotonic() > deadline:
            fail('%s: the program waits at %r, not %r' % (what, waiting_point(driver), point))
        time.sleep(0.1)


def next_press(plan, point):
    """The next press the plan (a list of (point, presses)) makes at the point the program
    waits at, taken off it; None where the plan does nothing there now."""
    if not plan or plan[0][0] != point:
        return None
    pressed = plan[0][1][0]
    plan[0] = (point, plan[0][1][1:])
    if not plan[0][1]:
        plan.pop(0)
    return pressed


def play_through(driver, plan, what, looked, step):
    """Plays on until the plan is done and the programs have ended: at every point newly
    waited at, looked(point); at every other turn, step(point). A point held two minutes
    fails the test (a flight from airport to airport takes under one)."""
    shown = None
    deadline = time.monotonic() + 120
    while plan or driver.execute_script('return document.body.dataset.exitCode') is None:
        if time.monotonic() > deadline:
            fail('%s got no further: at %r with %r to do' % (what, shown, plan))
        point = waiting_point(driver)
        if point != shown:
            shown = point
            deadline = time.monotonic() + 120
            looked(point)
            continue
        step(point)


# The corner's controls, shown at every point, and the controls the page shows at each
# point the programs wait at (pc::WaitingPoint's numbers), with whether the stick shows.
CORNER = ['Pause', 'Sound \u2212', 'Sound +', 'Full screen', 'Hold: fast', 'Hold: settings']
LETTERS = [chr(c) for c in range(ord('A'), ord('Z') + 1)]
SHOWN_AT = {
    '8': (['Start', 'Instructions', 'Hold: Leave the intro'], False),
    '7': (['Go on', 'Hold: Leave the intro'], False),
    '1': (LETTERS + ['Rub out', 'Done', 'Device keys', '123', 'Hold: End the game'], False),
    '2': (['1', '2', '3', 'Hold: End the game'], False),
    '3': (['Yes', 'No', 'Hold: End the game'], False),
    '4': (['Go on', 'Hold: End the game'], False),
    '6': (['Hold: End the game'], True),
    '5': (['Play again', 'New level', 'All done', 'Hold: End the game'], False),
}
# What a finger does at each point in a whole level 1 game: the menu's Start, the name
# ANNA (a B typed and rubbed out) on the page's keyboard, level 1, no joystick.
TOUCH_PLAN = [('8', ['Start']), ('1', ['A', 'N', 'B', 'Rub out', 'N', 'A', 'Done']), ('2', ['1']), ('3', ['No']),
              ('5', ['All done'])]


def to_the_first_page(driver, url, seconds):
    """The page opened and started by a tap; the intro's title animations, about 25 s at
    real speed, passed with fast-forward held to its first page within that many seconds."""
    start(driver, url)
    touch(driver, driver.find_element(By.ID, 'start'))
    time.sleep(0.5)
    finger_down(driver, button(driver, 'fast-forward'))
    wait_for_point(driver, '7', seconds, 'fast-forward held')
    finger_up(driver)


def touch_game(width, height):
    """A whole game with only a finger on a touch screen: the page started by a tap; at
    every point the programs wait at, only the controls of the table above; the intro's
    title animations passed with fast-forward held, the pages turned and its menu's Start, the form answered on the page's own keyboard and
    digits, the boxes closed by "Go on", a level 1 game flown with the stick held down
    (the plane rolled along the ground) to its end, All done, then Play again."""
    server, url = serve(page_copy())
    driver = browser(width, height, phone=True)
    name = 'touch_%dx%d_' % (width, height)
    plan = [(point, list(taps)) for point, taps in TOUCH_PLAN]
    seen = set()
    holding = []

    def looked(point):
        if holding:
            finger_up(driver)
            holding.clear()
        time.sleep(1)  # a player looks first
        if point != waiting_point(driver) or point not in SHOWN_AT or point in seen:
            return
        seen.add(point)
        controls = shown_controls(driver)
        words, stick = SHOWN_AT[point]
        got = sorted(w for w, _ in controls['buttons'])
        if got != sorted(CORNER + words) or (controls['stick'] is not None) != stick:
            fail('at point %s the page shows %r (stick %r), not %r (stick %r)' %
                 (point, got, controls['stick'], sorted(CORNER + words), stick))
        screenshot(driver, name + 'point_' + point)

    def step(point):
        if point == '6' and not holding:
            stick_down(driver, 0, 60)
            holding.append(True)
        elif point in ('7', '4'):
            tap(driver, 'Go on')
        else:
            words = next_press(plan, point)
            if words is not None:
                tap(driver, words)
        time.sleep(0.2)

    try:
        to_the_first_page(driver, url, 10)
        play_through(driver, plan, 'the finger', looked, step)
        end_screen(driver, 0, 5, 'All done after a level 1 game')
        touch(driver, driver.find_element(By.ID, 'again'))
        playing_again(driver, 'a tap on Play again')
        missing = set(SHOWN_AT) - seen
        if missing:
            fail('the game never waited at %r' % sorted(missing))
    finally:
        driver.quit()
        server.shutdown()


# The screen sizes a touch screen comes in: phones and tablets both ways up, a laptop's.
TOUCH_SIZES = [(390, 844), (844, 390), (1024, 768), (768, 1024), (1280, 800)]
SMALLEST_TARGET = 48


def target_problems(controls, field):
    """Controls smaller than a finger or touching each other, and, given the play field's
    box, any over its middle 80%."""
    problems = []
    boxes = controls['buttons'] + ([['stick', controls['stick']]] if controls['stick'] else [])
    for words, (x, y, w, h) in boxes:
        if words != 'stick' and (w < SMALLEST_TARGET - 0.5 or h < SMALLEST_TARGET - 0.5):
            problems.append('%r is %.0fx%.0f' % (words, w, h))
        if field:
            fx, fy, fw, fh = field
            if x < fx + 0.9 * fw and x + w > fx + 0.1 * fw and y < fy + 0.9 * fh and y + h > fy + 0.1 * fh:
                problems.append('%r is over the middle of the play field' % words)
    for i, (first, (x, y, w, h)) in enumerate(boxes):
        for second, (u, v, p, q) in boxes[i + 1:]:
            if x < u + p + 2 and u < x + w + 2 and y < v + q + 2 and v < y + h + 2:
                problems.append('%r and %r have no room between them' % (first, second))
    return problems


def digits_on_the_drawn_keyboard(driver, typed, name):
    """At the name: the drawn keyboard's "123" shows the digits instead of the letters, each
    a finger's size with room between; a digit tapped reaches the form (the canvas shows
    the headless host's form with it typed), then is rubbed out, and "ABC" brings the
    letters back. Returns the problems with the digits' targets."""
    tap(driver, '123', 5)
    controls = shown_controls(driver)
    words = [w for w, _ in controls['buttons']]
    if any(w in words for w in LETTERS) or any(str(d) not in words for d in range(10)) or 'ABC' not in words:
        fail('%s"123" shows %r, not the ten digits without the letters' % (name, words))
    screenshot(driver, name + 'form_digits')
    problems = target_problems(controls, None)
    tap(driver, '7')
    wait_for_picture(driver, typed, WHOLE, 5, '%sthe 7 tapped on the drawn keyboard' % name)
    tap(driver, 'Rub out')
    tap(driver, 'ABC')
    if 'A' not in [w for w, _ in shown_controls(driver)['buttons']]:
        fail('%s"ABC" did not bring the letters back' % name)
    return problems


def page_shot(driver, name):
    """A screenshot of the page, and how many of its pixels a CSS pixel is."""
    path = os.path.join(page_driver.WORK, name + '.png')
    driver.save_screenshot(path)
    across = int(subprocess.run(['identify', '-format', '%w', path], capture_output=True, text=True, check=True).stdout)
    return path, across / driver.execute_script('return window.innerWidth')


def dimmed_last_picture(driver, before, field, what):
    """The end screen shows the picture from before the end (before: page_shot's) dimmed
    in the play field's box (CSS pixels): not black, and darker than it was, with no
    touch control left on the page."""
    after = page_shot(driver, 'ended')
    # Above the end screen's buttons, which lie over the picture's middle.
    buttons_top = driver.execute_script("return document.getElementById('ended').firstElementChild.getBoundingClientRect().top")
    box = [round(v * after[1]) for v in [field[0], field[1], field[2], min(field[3], buttons_top - 10 - field[1])]]
    lit, dimmed = brightness(before[0], box), brightness(after[0], box)
    if dimmed < 0.02 or dimmed > 0.75 * lit:
        fail('%s: the end screen\'s picture has a brightness of %.3f, the picture before it %.3f' % (what, dimmed, lit))
    print('%s: the picture\'s brightness %.3f before the end, %.3f on the end screen' % (what, lit, dimmed))
    left = shown_controls(driver)
    if left['buttons'] or left['stick']:
        fail('%s: touch controls on the end screen: %r' % (what, left))


def play_field(driver):
    """The play field's box on the screen in CSS pixels: the picture's place in the canvas."""
    return driver.execute_script('''
        const c = document.getElementById('picture').getBoundingClientRect();
        const l = window.sunnyJetTest.layout(), ratio = window.devicePixelRatio;
        return [c.left + l.x / ratio, c.top + l.y / ratio, l.width / ratio, l.height / ratio];''')


def case_touch_sizes():
    """At each screen size: the picture as large as the screen allows, the touch controls
    of the form and of flight at least 48 px with room between them, none over the middle
    80% of the play field in flight, the drawn keyboard's digits too, and the end screen the
    last picture dimmed; screenshots of the start, the form and its digits, flight, the
    pause and the end screen."""
    digit_typed = headless_frame('digit_typed', 'game', 8, '7@7')
    server, url = serve(page_copy())
    try:
        for width, height in TOUCH_SIZES:
            driver = browser(width, height, phone=True)
            name = 'touch_%dx%d_' % (width, height)
            try:
                start(driver, url)
                screenshot(driver, name + 'start')
                touch(driver, driver.find_element(By.ID, 'start'))
                wait_for_point(driver, '7', 30, 'the intro')
                key(driver, 'Escape')
                wait_for_point(driver, '1', 15, 'the form')
                time.sleep(0.5)
                screenshot(driver, name + 'form')
                problems = target_problems(shown_controls(driver), None)
                problems += digits_on_the_drawn_keyboard(driver, digit_typed, name)
                keys(driver, 'a', 'n', 'n', 'a', 'Enter', '1', 'Enter', 'n', 'Enter')
                wait_for_point(driver, '4', 30, 'the first box')
                key(driver, 'Enter')
                wait_for_point(driver, '6', 15, 'flight')
                time.sleep(0.5)
                screenshot(driver, name + 'flight')
                flying = page_shot(driver, 'flying')
                field = play_field(driver)
                # As large as the screen allows: across the whole width or down the whole height.
                if min(width - field[2], height - field[3]) > 2:
                    fail('%dx%d: the picture is only %.0fx%.0f' % (width, height, field[2], field[3]))
                problems += target_problems(shown_controls(driver), field)
                if problems:
                    fail('%dx%d: %s' % (width, height, '; '.join(problems)))
                tap(driver, 'Pause')
                time.sleep(0.3)
                screenshot(driver, name + 'pause')
                tap(driver, 'Pause')
                tap(driver, 'Hold: End the game', hold=1.3)
                end_screen(driver, 0, 10, 'the end held in flight')
                screenshot(driver, name + 'end')
                dimmed_last_picture(driver, flying, field, '%dx%d, the end held in flight' % (width, height))
            finally:
                driver.quit()
    finally:
        server.shutdown()


# The page's buttons and its file chooser as a name each (their id, words for a screen
# reader, or text), for the keyboard's tests.
CONTROL_NAME = '''const name = (e) => e.id || e.getAttribute('aria-label') || e.textContent;
                  const shownBy = (e) => (e.type === 'file' ? e.closest('label') : e);'''


def visible_controls(driver):
    """The page's buttons one can see now, in the page's order: laid out, out of no inert
    part, and on top at their middle."""
    return driver.execute_script(CONTROL_NAME + '''
        return [...document.querySelectorAll('button, input[type=file]')].filter((e) => {
          if (e.closest('[inert]')) return false;
          const r = shownBy(e).getBoundingClientRect();
          if (r.width === 0 || r.height === 0) return false;
          const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return top !== null && shownBy(e).contains(top);
        }).map(name);''')


def focused(driver):
    """The control with the keyboard's focus and whether it shows it (a solid outline of 3
    px or more and a ring around it); None where no control has it."""
    return driver.execute_script(CONTROL_NAME + '''
        const e = document.activeElement;
        if (!e || e === document.body || !e.matches('button, input[type=file]')) return null;
        const style = getComputedStyle(shownBy(e));
        return {name: name(e), outlined: style.outlineStyle === 'solid' && parseFloat(style.outlineWidth) >= 3 &&
                                         style.boxShadow !== 'none'};''')


def tab(driver, shift=False):
    press(driver, 'Tab', 'Tab', 9, modifiers=8 if shift else 0, pause=0.1)
    return focused(driver)


def tab_around(driver, what):
    """Tab reaches every button seen on the screen, in the page's order, each showing the
    focus; Shift+Tab goes back one."""
    expected = visible_controls(driver)
    if not expected:
        fail('%s: no buttons to reach' % what)
    reached = []
    for _ in range(len(expected) + 1):
        now = tab(driver)
        if now is None:
            continue
        if not now['outlined']:
            fail('%s: %r has the focus but shows no outline' % (what, now['name']))
        reached.append(now['name'])
    missing = [name for name in expected if name not in reached]
    order = [expected.index(name) for name in reached if name in expected]
    out_of_order = [b for a, b in zip(order, order[1:]) if b != (a + 1) % len(expected)]
    if missing or out_of_order:
        fail('%s: Tab reached %r of %r' % (what, reached, expected))
    if len(expected) > 1:
        tab_to(driver, expected[-1], what)
        back = tab(driver, shift=True)
        if back is None or back['name'] != expected[-2]:
            fail('%s: Shift+Tab from %r went to %r' % (what, expected[-1], back))
    return expected


def tab_to(driver, name, what):
    for _ in range(80):
        now = tab(driver)
        if now is not None and now['name'] == name:
            return
    fail('%s: Tab never reached %r' % (what, name))


def case_tab_keys():
    """A keyboard alone on a touch screen's page: on the start screen, paused at the name
    and on the end screen, Tab and Shift+Tab reach every button seen, each outlined, and
    Enter or Space presses the one focused; "123" pressed so shows the drawn keyboard's
    digits. Going on after the pause takes the focus off the buttons, and Tab playing is
    the game's fast-forward, which moves no focus."""
    server, url = serve(page_copy())
    driver = browser(1024, 768, phone=True)
    try:
        driver.get(url)
        driver.execute_script("localStorage.setItem('sunny-jet journal', btoa('a flight left off'))")
        start(driver, url)
        tab_around(driver, 'the start screen')
        tab_to(driver, 'afresh', 'the start screen')
        key(driver, 'Enter')
        time.sleep(1)
        if driver.find_element(By.ID, 'start').is_displayed():
            fail('Enter on "Start again" did not start the page')
        wait_for_point(driver, '7', 30, 'the intro')
        key(driver, 'Escape')
        wait_for_point(driver, '1', 15, 'the form')
        time.sleep(0.5)
        if tab(driver) is not None:
            fail('Tab at the form moved the focus to %r, not the game\'s fast-forward' % focused(driver))
        key(driver, 'Pause')
        time.sleep(0.5)
        shown = tab_around(driver, 'paused at the form')
        for needed in ['pause', 'Rub out', '123', 'keep-while-paused']:
            if needed not in shown:
                fail('paused at the form: no %r among the buttons %r' % (needed, shown))
        tab_to(driver, '123', 'paused at the form')
        screenshot(driver, 'keyboard_paused_focus')
        key(driver, ' ')
        if '7' not in [w for w, _ in shown_controls(driver)['buttons']] or (focused(driver) or {}).get('name') != 'ABC':
            fail('Space on "123" did not show the digits with the focus on "ABC": %r' % shown_controls(driver))
        # The hold button acts once Enter is held a second on it; paused, acting goes on.
        tab_to(driver, 'Hold: End the game', 'paused at the form')
        for held, goes_on in [(0.2, False), (1.3, True)]:
            key_held(driver, held)
            time.sleep(0.3)
            if driver.find_element(By.ID, 'keep-while-paused').is_displayed() == goes_on:
                fail('Enter held %.1f s on "Hold: End the game": the pause %s' % (held, 'went on' if goes_on else 'ended'))
        if focused(driver) is not None:
            fail('going on after the pause left the focus on %r' % focused(driver))
        keys(driver, 'Escape', 'Escape')
        end_screen(driver, 0, 5, 'ESC at the form')
        tab_around(driver, 'the end screen')
        tab_to(driver, 'again', 'the end screen')
        key(driver, ' ')
        playing_again(driver, 'Space on "Play again"')
    finally:
        driver.quit()
        server.shutdown()


def indicator(driver):
    """The host's words over the picture: their text, or None while hidden, and whether
    they lie inside the picture's top left quarter."""
    return driver.execute_script("""
        const words = document.getElementById('indicator');
        if (words.hidden) return null;
        const r = words.getBoundingClientRect(), c = document.getElementById('picture').getBoundingClientRect();
        const l = window.sunnyJetTest.layout(), ratio = window.devicePixelRatio;
        const left = c.left + l.x / ratio, top = c.top + l.y / ratio;
        const inside = r.left >= left && r.top >= top && r.right <= left + l.width / ratio / 2 &&
                       r.bottom <= top + l.height / ratio / 2;
        return {text: words.textContent, inside, box: [Math.round(r.width), Math.round(r.height),
                Math.round(r.left - c.left), Math.round(r.top - c.top)]};""")


def words_seen(driver, shown):
    """Whether the words show on the screen over the canvas (a desktop's pixel is a CSS
    pixel): the screenshot differs there from the canvas, which holds only the machine's
    picture."""
    page = os.path.join(page_driver.WORK, 'page.png')
    driver.save_screenshot(page)
    canvas = canvas_png(driver, 'under_words')
    crops = []
    for path in [page, canvas]:
        crops.append(path + '.crop.png')
        subprocess.run(['convert', path, '-crop', '%dx%d+%d+%d' % tuple(shown['box']), '+repage', crops[-1]], check=True)
    differ = subprocess.run(['compare', '-metric', 'AE', crops[0], crops[1], 'null:'], capture_output=True, text=True)
    return differ.stderr.strip() not in ('0', '')


def moving(driver, seconds):
    """Whether the canvas changes within that many seconds (looked at a few times a second,
    so that a busy computer's late frame still counts)."""
    first = canvas_png(driver, 'first')
    deadline = time.monotonic() + seconds
    while True:
        time.sleep(min(0.3, seconds))
        if not same(canvas_png(driver, 'second'), first, WHOLE)[0]:
            return True
        if time.monotonic() >= deadline:
            return False


def case_pause():
    """In fullscreen in flight, the picture drawn part by part the same as drawn whole:
    F8 shows "volume 7 of 10" over the picture's corner for
    two seconds, as a page element above the canvas; Pause freezes the picture under
    "Paused", and a key goes on. The volume is kept across a reload: F9 then shows 8 of
    10. On a touch screen the Pause button pauses and a tap on a control only goes on."""
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        play_to_the_runway(driver, url, frames)
        alt_enter = {'code': 'Enter', 'key': 'Enter', 'windowsVirtualKeyCode': 13, 'modifiers': 1}
        driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(alt_enter, type='rawKeyDown'))
        driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(alt_enter, type='keyUp'))
        time.sleep(1)
        if not driver.execute_script('return document.fullscreenElement !== null'):
            fail('not fullscreen')
        if not moving(driver, 0.5):
            fail('the game does not move in flight')
        # The changed parts drawn frame after frame give the picture a whole draw gives.
        errors = driver.execute_script('return window.sunnyJetTest.partDrawErrors()')
        if errors:
            fail('%d pixels differ from the whole picture drawn afresh' % errors)
        key(driver, 'F8')
        shown = indicator(driver)
        screenshot(driver, 'fullscreen_volume')
        if not shown or shown['text'] != 'volume 7 of 10' or not shown['inside'] or not words_seen(driver, shown):
            fail('no "volume 7 of 10" over the picture\'s corner in fullscreen: %r' % shown)
        time.sleep(2.5)
        if indicator(driver) is not None:
            fail('the volume stays on the screen: %r' % indicator(driver))
        key(driver, 'Pause')
        shown = indicator(driver)
        if not shown or shown['text'] != 'Paused' or not shown['inside']:
            fail('no "Paused" over the picture: %r' % shown)
        if moving(driver, 1.5):
            fail('the picture moves while paused')
        screenshot(driver, 'fullscreen_paused')
        key(driver, 'x')
        if indicator(driver) is not None or not moving(driver, 3):
            fail('a key does not go on after Pause at once: %r' % indicator(driver))
        kept = driver.execute_script("return localStorage.getItem('sunny-jet settings')")
        driver.refresh()
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        time.sleep(1)
        key(driver, 'F9')
        shown = indicator(driver)
        if not shown or shown['text'] != 'volume 8 of 10':
            fail('the volume was not kept across a reload (kept %r): %r' % (kept, shown))
    finally:
        driver.quit()
    driver = browser(844, 390, phone=True)
    try:
        start(driver, url)
        touch(driver, driver.find_element(By.ID, 'start'))
        wait_for_point(driver, '7', 60, 'the intro\'s first page')
        touch(driver, button(driver, 'pause'))
        shown = indicator(driver)
        if not shown or shown['text'] != 'Paused':
            fail('the Pause button does not pause: %r' % shown)
        screenshot(driver, 'phone_paused')
        tap(driver, 'Go on')
        if indicator(driver) is not None:
            fail('a tap on a control does not go on after Pause: %r' % indicator(driver))
        time.sleep(0.5)
        if waiting_point(driver) != '7':
            fail('the tap that ended the pause turned the page too')
    finally:
        driver.quit()
        server.shutdown()


def case_paste():
    """200,000 characters pasted at once into the typing field at the entry form: the
    keyboard buffer keeps its 15 and the rest are lost, as on a PC, so the form shows what
    the headless host shows for those 15 keys; the page raises no error and plays on to
    the first passenger's box."""
    verse = headless_frame('verse', 'intro', 40)
    text = 'sunnyjet' * 25000
    pasted = ['%s@7' % c for c in text[:15]]
    typed = headless_frame('typed', 'game', 8, *pasted)
    box = headless_frame('box', 'game', 24, *pasted, 'ENTER@7.8', '1@8', 'ENTER@8.2', 'n@8.4', 'ENTER@8.6')
    server, url = serve(page_copy())
    driver = browser(390, 844, phone=True)
    try:
        start(driver, url)
        driver.execute_script("window.pageErrors = []; addEventListener('error', (e) => pageErrors.push(String(e.message)));")
        touch(driver, driver.find_element(By.ID, 'start'))
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        tap(driver, 'Hold: Leave the intro', hold=1.3)
        wait_for_picture(driver, headless_frame('form', 'game', 7), WHOLE, 15, 'the entry form')
        tap(driver, 'Device keys')
        driver.execute_cdp_cmd('Input.insertText', {'text': text})
        wait_for_picture(driver, typed, WHOLE, 5, 'the first 15 characters of the paste in the name field')
        screenshot(driver, 'phone_pasted')
        for words in ['Done', '1', 'No']:
            tap(driver, words, seconds=5)
        wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box after the paste')
        errors = driver.execute_script('return window.pageErrors')
        if errors:
            fail('the page raised errors: %r' % errors[:3])
    finally:
        driver.quit()
        server.shutdown()


# Screens: (width, height, touch, what the picture must have).
SCREENS = [
    (1024, 768, True, 'landscape tablet: at least 85% of the height'),
    (768, 1024, True, 'portrait tablet: the whole width'),
    (568, 320, True, 'small landscape phone: at least 60% of the height'),
    (390, 844, True, 'portrait phone: the whole width'),
    (844, 390, True, 'landscape phone: at least 60% of the height'),
    (1280, 800, False, 'desktop: the whole height, centred'),
]


def case_layout():
    """The picture's size and place on each kind of screen, and the touch buttons: all on
    the screen, big enough for a finger, none over the picture's middle (upright, none on
    the picture at all), volume down and up and Pause among them."""
    server, url = serve(page_copy())
    try:
        for width, height, touch_screen, what in SCREENS:
            driver = browser(width, height, phone=touch_screen)
            try:
                start(driver, url)
                if touch_screen:
                    touch(driver, driver.find_element(By.ID, 'start'))
                else:
                    driver.find_element(By.ID, 'start').click()
                time.sleep(1.5)
                found = driver.execute_script('''
                    const c = document.getElementById('picture').getBoundingClientRect();
                    const l = window.sunnyJetTest.layout(), ratio = window.devicePixelRatio;
                    const p = {left: c.left + l.x / ratio, top: c.top + l.y / ratio,
                               width: l.width / ratio, height: l.height / ratio};
                    const middle = {left: p.left + p.width / 4, right: p.left + p.width * 3 / 4,
                                    top: p.top + p.height / 4, bottom: p.top + p.height * 3 / 4};
                    const meets = (r, q) => r.left < q.right && r.right > q.left && r.top < q.bottom && r.bottom > q.top;
                    const picture = {left: p.left, top: p.top, right: p.left + p.width, bottom: p.top + p.height};
                    const shown = [...document.querySelectorAll('#page button')].filter((b) => b.getBoundingClientRect().width > 0);
                    const named = (b) => b.getAttribute('aria-label') || b.textContent;
                    return {picture: p, touch: document.body.classList.contains('touch'),
                            names: shown.map(named),
                            middle: shown.filter((b) => meets(b.getBoundingClientRect(), middle)).map(named),
                            on: shown.filter((b) => meets(b.getBoundingClientRect(), picture)).map(named),
                            off: shown.filter((b) => { const r = b.getBoundingClientRect();
                                return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5; }).map(named),
                            small: shown.filter((b) => { const r = b.getBoundingClientRect();
                                return Math.min(r.width, r.height) < 40; }).map(named)};''')
                screenshot(driver, 'layout_%dx%d' % (width, height))
                picture = found['picture']
                print('%dx%d: the picture %.0f x %.0f at (%.0f, %.0f), %.0f%% of the height' % (
                    width, height, picture['width'], picture['height'], picture['left'], picture['top'],
                    100 * picture['height'] / height))
                if found['touch'] != touch_screen:
                    fail('%dx%d: touch buttons %s' % (width, height, 'missing' if touch_screen else 'on a desktop'))
                if touch_screen:
                    for name in ['pause', 'volume down', 'volume up']:
                        if name not in found['names']:
                            fail('%dx%d: no %s button: %r' % (width, height, name, found['names']))
                    for problem in ['middle', 'off', 'small']:
                        if found[problem]:
                            fail('%dx%d: buttons %s: %r' % (width, height, {'middle': 'over the picture\'s middle',
                                 'off': 'off the screen', 'small': 'too small for a finger'}[problem], found[problem]))
                if width < height:
                    wanted = picture['width'] >= width - 1 and not found['on']
                elif touch_screen:
                    wanted = picture['height'] >= (0.85 if width >= 1000 else 0.6) * height
                else:
                    right = width - picture['left'] - picture['width']
                    wanted = picture['height'] >= height - 1 and abs(picture['left'] - right) <= 1
                if not wanted:
                    fail('%dx%d, %s: %r, buttons on it %r' % (width, height, what, picture, found['on']))
            finally:
                driver.quit()
    finally:
        server.shutdown()




def settled(driver):
    """What this load runs, once it has loaded: index.html's and page.js's marks (None for
    the first build, 'new' for the changed one), whether a page.js ran, and the words on
    the page, if any."""
    deadline = time.monotonic() + 10
    while driver.execute_script("return document.readyState !== 'complete'"):
        if time.monotonic() > deadline:
            fail('the page did not load')
        time.sleep(0.1)
    time.sleep(0.5)
    return driver.execute_script('''
        const message = document.getElementById('message');
        return {html: window.htmlMark || null, page: window.pageMark || null, ran: window.sunnyJetTest !== undefined,
                words: message.hidden ? null : message.textContent};''')


def copy_files(source, directory, names):
    for name in names:
        shutil.copy(os.path.join(source, name), directory)


def case_redeploy():
    """A changed build copied over the old one under a plain static server (Last-Modified
    and no Cache-Control, so the browser may keep files it fetched), caught half way: its
    index.html with the old build's other files, and the old index.html with the new
    build's other files (the old ones gone), on a fresh browser profile and on one with
    the service worker installed. No load runs the two builds together. On a fresh profile
    the page says that a file is missing and tries again, and runs the new build once the
    copy is whole; with the worker, the old build runs whole, and the first load after the
    whole copy runs the new one."""
    new = marked_version()
    missing_words = 'is not on the web server yet'
    for worker in [False, True]:
        for half in ['new index.html', 'old index.html']:
            what = '%s, %s' % (half, 'with the service worker' if worker else 'on a fresh profile')
            directory = page_copy()
            month_ago = time.time() - 30 * 86400
            for name in os.listdir(directory):
                os.utime(os.path.join(directory, name), (month_ago, month_ago))
            server, url = serve(directory)
            driver = browser(1024, 768)
            try:
                if worker:
                    start(driver, url)
                    service_worker_scope(driver)
                if half == 'new index.html':
                    copy_files(new, directory, ['index.html'])
                else:
                    for name in set(os.listdir(directory)) - set(os.listdir(new)):
                        os.remove(os.path.join(directory, name))
                    copy_files(new, directory, [name for name in os.listdir(new) if name != 'index.html'])
                driver.get(url)
                seen = settled(driver)
                if seen['ran'] and seen['html'] != seen['page']:
                    fail('%s: a load mixed the two builds: %r' % (what, seen))
                if worker and (seen['html'], seen['page'], seen['ran'], seen['words']) != (None, None, True, None):
                    fail('%s: the kept build did not run whole: %r' % (what, seen))
                if not worker and (seen['ran'] or missing_words not in (seen['words'] or '')):
                    fail('%s: the page does not say that a file is missing: %r' % (what, seen))
                print('%s: %r' % (what, seen))
                copy_files(new, directory, os.listdir(new))
                if worker:
                    driver.refresh()
                deadline = time.monotonic() + 15
                while (seen := settled(driver))['page'] != 'new':
                    if seen['ran'] and seen['html'] != seen['page']:
                        fail('%s: a load mixed the two builds: %r' % (what, seen))
                    if worker or time.monotonic() > deadline:
                        fail('%s: the new build does not run once the copy is whole: %r' % (what, seen))
                    time.sleep(0.5)
                if seen != {'html': 'new', 'page': 'new', 'ran': True, 'words': None}:
                    fail('%s: the whole copy does not run the new build alone: %r' % (what, seen))
            finally:
                driver.quit()
                server.shutdown()


def case_icons():
    """The manifest's icons (192, 512 and a maskable 512) and the apple-touch-icon are the
    window's icon: the same drawing, the padded ones with it in their middle on the sky."""
    window_icon = os.path.join(page_driver.BUILD, 'host', 'install', 'icons', '256', 'org.example.sunny_jet.png')
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        found = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            fetch(document.querySelector('link[rel="manifest"]').href).then((r) => r.json()).then((manifest) => {
                const apple = document.querySelector('link[rel="apple-touch-icon"]');
                done({icons: manifest.icons, apple: apple ? apple.getAttribute('href') : null});
            });""")
        wanted = {('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')}
        listed = {(icon['sizes'], icon.get('purpose', 'any')): icon['src'] for icon in found['icons']}
        if not wanted <= set(listed) or not found['apple']:
            fail('icons missing: %r' % found)
        cells = os.path.join(page_driver.WORK, 'window_cells.png')
        subprocess.run(['convert', window_icon, '-sample', '16x16!', cells], check=True)
        shown = [(listed[('192x192', 'any')], 192, False), (listed[('512x512', 'any')], 512, False),
                 (listed[('512x512', 'maskable')], 512, True), (found['apple'], 180, True)]
        for src, size, padded in shown:
            path = os.path.join(page_driver.WORK, 'icon.png')
            with urllib.request.urlopen(url + src) as response, open(path, 'wb') as out:
                out.write(response.read())
            measured = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, text=True).stdout
            if measured != '%d %d' % (size, size):
                fail('%s is %s, not %d px' % (src, measured, size))
            drawn = size * 4 // 5 // 16 * 16 if padded else size
            margin = (size - drawn) // 2
            icon_cells = os.path.join(page_driver.WORK, 'icon_cells.png')
            subprocess.run(['convert', path, '-crop', '%dx%d+%d+%d' % (drawn, drawn, margin, margin), '+repage',
                            '-sample', '16x16!', icon_cells], check=True)
            differ = subprocess.run(['compare', '-metric', 'AE', cells, icon_cells, 'null:'], capture_output=True,
                                    text=True).stderr.strip()
            if differ != '0':
                fail('%s is not the window\'s icon (%s cells differ)' % (src, differ))
            if padded:
                corner = subprocess.run(['convert', path, '-format', '%[pixel:p{0,0}]', 'info:'], capture_output=True,
                                        text=True).stdout
                inner = subprocess.run(['convert', window_icon, '-format', '%[pixel:p{0,0}]', 'info:'],
                                       capture_output=True, text=True).stdout
                if corner != inner:
                    fail('%s is not padded with the sky: %s' % (src, corner))
    finally:
        driver.quit()
        server.shutdown()


def case_gamepad():
    """A gamepad plugged in while the intro shows its first verse, with the joystick
    buttons switched on (F2): button A held for a second and a half turns one page, not
    every page."""
    verse = headless_frame('verse', 'intro', 40)
    second = headless_frame('second', 'intro', 41.5, 'SPACE@40')
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        fake_gamepad(driver)
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        key(driver, 'F2')
        driver.execute_script('window.plugTestPad()')
        time.sleep(0.5)
        pad_button(driver, True)
        time.sleep(1.5)
        pad_button(driver, False)
        time.sleep(1)
        ok, report = same(canvas_png(driver, 'after'), second, WHOLE)
        if not ok:
            fail('a held button did not turn exactly one page\n' + report)
    finally:
        driver.quit()
        server.shutdown()


def case_gamepad_flight():
    """In a flight played with the keyboard, the browser's gamepad polling thread rests
    (it wakes about 250 times a second while the page listens for a pad); a pad plugged in
    there is seen from the next pause on: its d-pad climbs the plane."""
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    fake_gamepad(driver)
    try:
        start(driver, url)
        if gamepad_polling_wakes(driver, 1) < 50:
            fail('the start screen does not listen for a gamepad')
        driver.find_element(By.ID, 'start').click()
        to_the_runway(driver, frames)
        time.sleep(1)  # the thread stops soon after the page stops listening at the runway
        wakes = gamepad_polling_wakes(driver, 2)
        if wakes > 10:
            fail('the gamepad polling thread wakes %.0f times a second in flight without a pad' % wakes)
        driver.execute_script('window.plugTestPad()')
        key(driver, 'Pause')
        time.sleep(0.5)
        key(driver, 'x')

        def press_up():
            set_pad(driver, 'u', True)
            time.sleep(0.06)
            set_pad(driver, 'u', False)
            time.sleep(0.06)
        ground, flying = climb(driver, press_up)
        if flying > ground - 20:
            fail('the pad plugged in in flight does not climb the plane after a pause (row %d, then %d)' % (ground, flying))
    finally:
        driver.quit()
        server.shutdown()


# The standard layout's buttons a gamepad alone plays with.
PAD_BUTTONS = {'a': 0, 'b': 1, 'k': 8, 's': 9, 'u': 12, 'd': 13, 'l': 14, 'r': 15}


def set_pad(driver, button, held):
    driver.execute_script('const b = window.testPad.buttons[arguments[0]]; b.pressed = arguments[1]; b.value = +arguments[1]',
                          PAD_BUTTONS[button], held)


def case_gamepad_alone():
    """A gamepad alone plays the page through the browser's Gamepad API (headless Chromium
    has no gamepad of its own, so navigator.getGamepads gives the test's pad): a button
    starts the page; A passes the intro's pages and the game's boxes; the menu's Start,
    the name CA (a B typed and rubbed out), level 1 and the keyboard through the picker,
    which shows over the form; a whole level 1 game rolled along the ground with the
    d-pad; Play again; Back held twice in the next flight ends the game, and a button on the
    end screen plays again."""
    form = headless_frame('form', 'game', 9, 'c@7', 'a@7.2', 'ENTER@7.4')
    plan = [('8', 'a'), ('1', 'rrallarabs'), ('2', 'a'), ('3', 'ra'), ('5', 'a'), ('6', 'kk')]
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    fake_gamepad(driver)
    form_checked = []

    def looked(point):
        time.sleep(1)  # a player looks first
        if point == '2' and not form_checked:
            form_checked.append(True)
            shot = canvas_png(driver, 'pad_form')
            ok, report = same(shot, form, (0, 0, 320, 100))
            if not ok:
                fail('the form does not show the name CA typed by the pad\n' + report)
            if same(shot, form, (100, 150, 220, 195))[0]:
                fail('no picker over the bottom of the form')
            screenshot(driver, 'pad_form')

    def step(point):
        set_pad(driver, 'd', point == '6' and not (plan and plan[0][0] == point))
        pressed = 'a' if point in ('7', '4') else next_press(plan, point)
        if pressed is None:
            time.sleep(0.1)
            return
        set_pad(driver, pressed, True)
        time.sleep(1.5 if pressed == 'k' else 0.15)
        set_pad(driver, pressed, False)
        time.sleep(0.15)

    try:
        start(driver, url)
        driver.execute_script('window.plugTestPad()')
        time.sleep(0.3)
        set_pad(driver, 'a', True)
        time.sleep(0.2)
        set_pad(driver, 'a', False)
        play_through(driver, plan, 'the gamepad', looked, step)
        end_screen(driver, 0, 5, 'Back held in flight')
        set_pad(driver, 'a', True)
        time.sleep(0.3)
        set_pad(driver, 'a', False)
        playing_again(driver, 'a gamepad button')
    finally:
        driver.quit()
        server.shutdown()


def fake_gamepad(driver):
    """navigator.getGamepads gives window.testPad, which window.plugTestPad() plugs in. As
    the browser does, the pad is announced to a page listening for one as it plugs in, and
    to a listener added later, when the page starts listening."""
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
        window.testPad = null;
        navigator.getGamepads = () => [window.testPad];
        const listen = window.addEventListener;
        window.addEventListener = function (type, listener, options) {
            listen.call(this, type, listener, options);
            if (type === 'gamepadconnected' && window.testPad) setTimeout(() => listener(new Event(type)));
        };
        window.plugTestPad = () => {
            const buttons = [];
            for (let i = 0; i < 17; ++i) buttons.push({pressed: false, touched: false, value: 0});
            window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard',
                              axes: [0, 0, 0, 0], buttons, timestamp: performance.now()};
            window.dispatchEvent(new Event('gamepadconnected'));
        };'''})


def pad_button(driver, held):
    driver.execute_script('window.testPad.buttons[0].pressed = arguments[0]; window.testPad.buttons[0].value = +arguments[0]',
                          held)


def brightness(path, box):
    """The mean grey, from 0 to 1, of a box (x, y, width, height) of a picture."""
    x, y, width, height = box
    return float(subprocess.run(['convert', path, '-crop', '%dx%d+%d+%d' % (width, height, x, y), '+repage', '-colorspace', 'gray',
                                 '-format', '%[fx:mean]', 'info:'], capture_output=True, text=True, check=True).stdout)


def end_screen(driver, code, seconds, what):
    """Waits for the programs to end with that code, then for the end screen: the last
    picture still in the canvas, "Play again" over it and nothing else on top of the
    canvas's middle but the end screen."""
    got = exit_code(driver, seconds)
    if got != code:
        fail('%s: the programs ended with %r, not %d' % (what, got, code))
    time.sleep(0.3)
    shown = driver.execute_script('''
        const again = document.getElementById('again'), r = again.getBoundingClientRect();
        const c = document.getElementById('picture').getBoundingClientRect();
        const middle = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 4);
        return {visible: r.width > 0 && again.textContent === 'Play again', focused: document.activeElement === again,
                over: middle && middle.closest('#ended') !== null};''')
    if not shown['visible'] or not shown['over']:
        fail('%s: no "Play again" over the last picture: %r' % (what, shown))


def playing_again(driver, what):
    """After Play again: the end screen gone and the programs running once more."""
    time.sleep(0.5)
    state = driver.execute_script('''
        return {ended: !document.getElementById('ended').hidden, code: document.body.dataset.exitCode || null};''')
    if state['ended'] or state['code'] is not None:
        fail('%s did not start the programs again: %r' % (what, state))


# The start screen on each device: (touch, a gamepad plugged in, words it must say).
START_WORDS = [(False, False, 'Enter or Space starts'), (True, False, 'Slide a finger'),
               (False, True, 'Press a gamepad button')]


def case_start_keys():
    """The start screen says how to play on the device it is on, and Enter or Space starts
    the page as a click does."""
    server, url = serve(page_copy())
    try:
        for touch_screen, pad, words in START_WORDS:
            driver = browser(844, 390, phone=touch_screen)
            try:
                if pad:
                    fake_gamepad(driver)
                start(driver, url)
                if pad:
                    driver.execute_script('window.plugTestPad()')
                    time.sleep(0.3)
                said = driver.find_element(By.ID, 'start-keys').text
                if words not in said:
                    fail('touch %r, gamepad %r: the start screen says %r' % (touch_screen, pad, said))
            finally:
                driver.quit()
        for name in ['Enter', ' ']:
            driver = browser(1024, 768)
            try:
                start(driver, url)
                key(driver, name)
                time.sleep(1)
                if driver.find_element(By.ID, 'start').is_displayed():
                    fail('%r did not start the page' % name)
            finally:
                driver.quit()
    finally:
        server.shutdown()


def case_again():
    """The end screen after ESC at the game's entry form: the form, the picture before the
    game cleared the screen, kept dimmed under "Play again"; Enter powers the machine on
    afresh and plays the intro from its start (its first verse again). Then a level 3 game
    played to its end (ENTER at every message until the fuel is gone), N at the play-again
    menu, which stays dimmed under the end screen, and a gamepad button plays again."""
    verse = headless_frame('verse', 'intro', 40)
    form = headless_frame('form', 'game', 7)
    level_3 = ['a@7', 'n@7.2', 'n@7.4', 'a@7.6', 'ENTER@7.8', '3@8', 'ENTER@8.2', 'n@8.4', 'ENTER@8.6', 'ENTER@16.5']
    menu = headless_frame('menu', 'game', 40, *level_3, *['ENTER@%d' % t for t in range(18, 40, 2)])
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    fake_gamepad(driver)
    try:
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        key(driver, 'Escape')
        wait_for_picture(driver, form, WHOLE, 15, 'the entry form after ESC in the intro')
        lit = page_shot(driver, 'form_lit')
        keys(driver, 'Escape', 'Escape')
        end_screen(driver, 0, 5, 'ESC at the entry form')
        wait_for_picture(driver, form, WHOLE, 2, 'the form under the end screen')
        dimmed_last_picture(driver, lit, play_field(driver), 'ESC at the entry form')
        screenshot(driver, 'desktop_ended')
        key(driver, 'Enter')
        playing_again(driver, 'Enter')
        wait_for_picture(driver, verse, WHOLE, 60, 'the intro\'s first verse after Play again')
        key(driver, 'Escape')
        wait_for_picture(driver, form, WHOLE, 15, 'the entry form the second time')
        keys(driver, 'a', 'n', 'n', 'a', 'Enter', '3', 'Enter', 'n', 'Enter')
        deadline = time.monotonic() + 90
        while not same(canvas_png(driver, 'towards_menu'), menu, WHOLE)[0]:
            if time.monotonic() > deadline:
                fail('no play-again menu after a level 3 game')
            key(driver, 'Enter', pause=1.5)
        driver.execute_script('window.plugTestPad()')
        lit = page_shot(driver, 'menu_lit')
        key(driver, 'n')
        end_screen(driver, 0, 5, 'N at the play-again menu')
        wait_for_picture(driver, menu, WHOLE, 2, 'the play-again menu under the end screen')
        dimmed_last_picture(driver, lit, play_field(driver), 'N at the play-again menu')
        screenshot(driver, 'desktop_ended_after_n')
        pad_button(driver, True)
        time.sleep(0.3)
        pad_button(driver, False)
        playing_again(driver, 'a gamepad button')
    finally:
        driver.quit()
        server.shutdown()


def case_damaged():
    """A data file that arrives whole but is cut short or a web page: the intro ends with
    exit code 1 and its own message, on the canvas as the headless host shows it and in
    words on the page, the text ending with the message, above the end screen, which dims
    the picture; with the whole file put in place, Play again fetches it anew and plays."""
    with open(os.path.join(page_driver.PAGE, served_name(page_driver.PAGE, DATA_FILE)), 'rb') as real:
        whole = real.read()
    verse = headless_frame('verse', 'intro', 40)
    web_page = b'<!DOCTYPE html>\n<html><body>Not found</body></html>\n'
    for name, data, fault in [('cut short', whole[:100], 'the file is shorter than its index says.'),
                              ('a web page', web_page, 'it is not a Sunny Jet data file (no plausible index).')]:
        directory = page_copy(data)
        with open(os.path.join(directory, DATA_FILE), 'wb') as out:
            out.write(data)
        frame = headless_frame('damaged', 'intro', 10, directory=directory)
        server, url = serve(directory)
        # Wide enough that the 640-pixel text screen is enlarged twice before smoothing.
        driver = browser(1400, 1000)
        try:
            start(driver, url)
            driver.find_element(By.ID, 'start').click()
            code = exit_code(driver, 20)
            if code != 1:
                fail('%s: the intro ended with %r' % (name, code))
            ok, report = same(canvas_png(driver, 'damaged_shot'), frame, WHOLE)
            if not ok:
                fail('%s: the canvas does not show the message\n%s' % (name, report))
            shown = driver.find_element(By.ID, 'message')
            text = driver.execute_script('return arguments[0].textContent', shown)
            if not shown.is_displayed() or not text.endswith('Cannot use %s: %s' % (DATA_FILE, fault)):
                fail('%s: the page does not end with the message: %r' % (name, text))
            print(name + ':', shown.text)
            end_screen(driver, 1, 1, name)
            on_top = driver.execute_script('''
                const r = document.getElementById('message').getBoundingClientRect();
                return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).id;''')
            if on_top != 'message':
                fail('%s: the message is under the end screen (%r on top)' % (name, on_top))
            # The picture stays, dimmed: the text screen's message darker on the page than in the canvas.
            shot = os.path.join(page_driver.WORK, 'damaged_page.png')
            driver.save_screenshot(shot)
            canvas = canvas_png(driver, 'damaged_canvas')
            box = (0, 0, 1000, 60)  # the message's line of text, away from the button
            dimmed, bright = brightness(shot, box), brightness(canvas, box)
            if not dimmed < 0.7 * bright:
                fail('%s: the last picture is not dimmed under the end screen (%.3f on the page, %.3f in the canvas)'
                     % (name, dimmed, bright))
            screenshot(driver, 'damaged_' + name.replace(' ', '_'))
            if name != 'cut short':
                continue
            # The file put in place, a tap on Play again fetches it anew and plays the intro.
            with open(os.path.join(directory, served_name(directory, DATA_FILE)), 'wb') as out:
                out.write(whole)
            driver.find_element(By.ID, 'again').click()
            playing_again(driver, 'Play again after "%s"' % name)
            if driver.find_element(By.ID, 'message').is_displayed():
                fail('%s: the message stays after Play again' % name)
            wait_for_picture(driver, verse, WHOLE, 60, 'the first verse after Play again with the file put right')
        finally:
            driver.quit()
            server.shutdown()


def case_volume():
    """The volume an older page kept in the browser's storage on its own, where no settings
    text is kept, is taken only where it is a step the volume has, from 0 to 10: anything
    else (out of range, huge, negative, not a whole number) starts at the first volume, 8,
    as the window does with its settings file. F9 shows where it started, a step up."""
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        for kept, shown in [('5', 'volume 6 of 10'), ('0', 'volume 1 of 10'), ('10', 'volume 10 of 10'),
                            ('11', 'volume 9 of 10'), ('99', 'volume 9 of 10'), ('4294967297', 'volume 9 of 10'),
                            ('9' * 400, 'volume 9 of 10'), ('-3', 'volume 9 of 10'), ('abc', 'volume 9 of 10'),
                            ('5.5', 'volume 9 of 10'), (' 7', 'volume 9 of 10'), ('1e1', 'volume 9 of 10'),
                            ('', 'volume 9 of 10')]:
            driver.execute_script("localStorage.removeItem('sunny-jet settings');"
                                  "localStorage.setItem('sunny-jet volume', arguments[0])", kept)
            start(driver, url)
            driver.find_element(By.ID, 'start').click()
            time.sleep(1.5)
            key(driver, 'F9')
            if shown not in driver.title:
                fail('kept %r: F9 shows %r, not %r' % (kept[:20], driver.title, shown))
    finally:
        driver.quit()
        server.shutdown()


def case_settings():
    """A parent's settings kept in the browser's storage are read at the start, as the
    window reads its settings file: "quit-question off" lets one ESC at the entry form end
    the game; a damaged line asks first, and a second ESC ends it."""
    verse = headless_frame('verse', 'intro', 40)
    form = headless_frame('form', 'game', 7)
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        for kept, asks in [('volume 3\nquit-question off', False), ('quit-question of', True),
                           ('quit-question off now', True)]:
            driver.execute_script("localStorage.setItem('sunny-jet settings', arguments[0])", kept)
            start(driver, url)
            driver.find_element(By.ID, 'start').click()
            wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
            key(driver, 'Escape')
            wait_for_picture(driver, form, WHOLE, 15, 'the entry form')
            key(driver, 'Escape')
            code = exit_code(driver, 2)
            if asks:
                if code is not None:
                    fail('kept %r: one ESC ended the game' % kept)
                if 'Stop flying? Esc again to stop' not in driver.title:
                    fail('kept %r: the title is %r' % (kept, driver.title))
                key(driver, 'Escape')
                code = exit_code(driver, 5)
            if code != 0:
                fail('kept %r: ESC ended the game with %r' % (kept, code))
    finally:
        driver.quit()
        server.shutdown()


# The grown-ups' settings in the page's storage as the settings text, and what the panel
# shows for them; the ones chosen in case_settings_panel.
CHOSEN = {'Colours': 'Tritanopia', 'Voice': 'PC', 'Speed': '1/2', 'Hand': 'Left'}
CHOSEN_LINES = ['colours tritanopia', 'voice pc', 'pace 1/2', 'hand left']
DEFAULTS = {'Volume': '8 of 10', 'Colours': "CGA's own", 'Voice': 'Soft', 'Speed': 'Full', 'Stop question': 'On',
            'Play time': 'No limit', 'Hand': 'Right'}
# The CGA's light red and yellow, and what the tritanopia set shows for them.
CGA_WARM = [0xFF5555, 0xFFFF55]
TRITANOPIA_WARM = [0xFF4466, 0xFFDD66]
RIGHT_HANDED = {'corner': False, 'answers': True, 'stick': False, 'ring': False}
LEFT_HANDED = {'corner': True, 'answers': False, 'stick': True, 'ring': True}


def settings_note(driver):
    note = driver.find_element(By.ID, 'settings-note')
    return note.text if note.is_displayed() else None


def panel_shown(driver):
    return driver.find_element(By.ID, 'settings-panel').is_displayed()


def hold_settings(driver, seconds):
    """A finger on the shown settings button in the corner, lifted after that many seconds."""
    for found in driver.find_elements(By.CSS_SELECTOR, 'button.settings-hold'):
        if found.is_displayed():
            touch(driver, found, seconds)
            return
    fail('no settings button shown')


def key_held(driver, seconds):
    """Enter held down on the keyboard for that many seconds."""
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': 'keyDown', 'code': 'Enter', 'key': 'Enter',
                                                      'windowsVirtualKeyCode': 13, 'text': '\r'})
    time.sleep(seconds)
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': 'keyUp', 'code': 'Enter', 'key': 'Enter',
                                                      'windowsVirtualKeyCode': 13})
    time.sleep(0.2)


def panel_choices(driver):
    """Each item the panel shows, with its chosen words."""
    return driver.execute_script('''
        const chosen = {};
        for (const row of document.querySelectorAll('#settings-items .setting')) {
          const on = row.querySelector('[aria-pressed="true"]') || row.querySelector('.setting-value');
          chosen[row.querySelector('.setting-name').textContent] = on ? on.textContent : null;
        }
        return chosen;''')


def choose(driver, item, words, by_touch):
    for row in driver.find_elements(By.CSS_SELECTOR, '#settings-items .setting'):
        if row.find_element(By.CSS_SELECTOR, '.setting-name').text != item:
            continue
        for found in row.find_elements(By.CSS_SELECTOR, 'button'):
            if found.text == words:
                if by_touch:
                    touch(driver, found)
                else:
                    found.click()
                return
    fail('no %r choice %r on the panel: %r' % (item, words, panel_choices(driver)))


def panel_problems(driver):
    """The panel's buttons smaller than a finger, touching each other or off the screen's sides."""
    shown = driver.execute_script('''
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        return [...document.querySelectorAll('#settings-panel button')].map((b) => [b.textContent, box(b)]);''')
    problems = target_problems({'buttons': shown, 'stick': None}, None)
    width = driver.execute_script('return innerWidth')
    return problems + ['%r is off the screen' % words for words, (x, _, w, _) in shown if x < 0 or x + w > width + 0.5]


def warm_colours(driver):
    """How many of the canvas's pixels are in each of the CGA's warm colours and in each of
    the tritanopia set's."""
    return driver.execute_script('''
        const c = document.getElementById('picture');
        const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const counts = new Map(arguments[0].map((colour) => [colour, 0]));
        for (let i = 0; i < pixels.length; i += 4) {
          const colour = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
          if (counts.has(colour)) counts.set(colour, counts.get(colour) + 1);
        }
        return arguments[0].map((colour) => counts.get(colour));''', CGA_WARM + TRITANOPIA_WARM)


def in_colours(driver, tritanopia, what):
    counts = warm_colours(driver)
    cga, other = sum(counts[:2]), sum(counts[2:])
    if (other if tritanopia else cga) == 0 or (cga if tritanopia else other) != 0:
        fail('%s: the canvas is not in the %s colours (the CGA\'s light red and yellow %r, the tritanopia set\'s %r)' %
             (what, 'tritanopia set\'s' if tritanopia else 'CGA\'s', counts[:2], counts[2:]))


def sides(driver):
    """Whether the corner's controls, the answers' column, the flight stick's area and its
    ring are on the right half of the screen (None for what is not shown)."""
    return driver.execute_script('''
        const right = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                                return r.width > 0 ? r.left + r.width / 2 > innerWidth / 2 : null; };
        return {corner: right('left-controls'), answers: right('right-controls'), stick: right('stick-zone'),
                ring: right('stick')};''')


def case_settings_panel():
    """The grown-ups' settings: a tap on the corner's settings button, or a hold of a
    second, only says to hold it; a hold of two seconds opens the panel, and the title
    animation stands still while it shows and goes on once it is closed. Colours, voice,
    speed and hand chosen apply at once (the picture in the tritanopia set's colours, the
    touch controls mirrored) and are kept in the page's storage as the settings text; after
    a reload they are kept and applied: the canvas in those colours and the stick on the
    right in flight, no control over the middle of the play field. Damaged settings give
    each its default, a whole line among them kept. The panel's targets are at least 48 px
    at 390x844, 844x390 and, opened by Enter held on the focused corner button, at
    1280x800, where neither Enter nor Esc reaches the machine and the game goes on after."""
    verse = headless_frame('verse', 'intro', 40)
    server, url = serve(page_copy())
    try:
        driver = browser(390, 844, phone=True)
        try:
            start(driver, url)
            touch(driver, driver.find_element(By.ID, 'start'))
            time.sleep(3)
            for held in [0.2, 1.0]:
                hold_settings(driver, held)
                if panel_shown(driver) or settings_note(driver) != 'Hold for the grown-ups\' settings':
                    fail('settings held %.1f s: panel %r, note %r' % (held, panel_shown(driver), settings_note(driver)))
            hold_settings(driver, 2.3)
            if not panel_shown(driver):
                fail('a hold of two seconds does not open the settings')
            if moving(driver, 1.5):
                fail('the title animation goes on under the settings')
            if panel_choices(driver) != DEFAULTS:
                fail('the settings shown at first are %r' % panel_choices(driver))
            problems = panel_problems(driver)
            if problems:
                fail('390x844: %s' % '; '.join(problems))
            screenshot(driver, 'settings_390x844')
            in_colours(driver, False, 'at first')
            for item, words in CHOSEN.items():
                choose(driver, item, words, True)
            in_colours(driver, True, 'Tritanopia chosen')
            if panel_choices(driver) != dict(DEFAULTS, **CHOSEN):
                fail('the panel shows %r after the choices' % panel_choices(driver))
            kept = driver.execute_script("return localStorage.getItem('sunny-jet settings')") or ''
            if not all(line in kept.splitlines() for line in CHOSEN_LINES):
                fail('the storage keeps %r' % kept)
            touch(driver, driver.find_element(By.ID, 'settings-close'))
            if not moving(driver, 3):
                fail('the title animation stands still after the settings closed')
            if sides(driver) != dict(LEFT_HANDED, stick=None, ring=None):
                fail('left-handed, the touch controls are not mirrored: %r' % sides(driver))
            # Reloaded: the choices kept and applied; in flight the stick on the right.
            to_the_first_page(driver, url, 20)
            key(driver, 'Escape')
            wait_for_point(driver, '1', 30, 'the form')
            keys(driver, 'a', 'n', 'n', 'a', 'Enter', '1', 'Enter', 'n', 'Enter')
            wait_for_point(driver, '4', 60, 'the first box')
            key(driver, 'Enter')
            wait_for_point(driver, '6', 30, 'flight')
            time.sleep(1)
            screenshot(driver, 'settings_kept_flight')
            in_colours(driver, True, 'in flight after the reload')
            if sides(driver) != LEFT_HANDED:
                fail('after the reload, the touch controls are not mirrored: %r' % sides(driver))
            problems = target_problems(shown_controls(driver), play_field(driver))
            if problems:
                fail('left-handed in flight: %s' % '; '.join(problems))
            hold_settings(driver, 2.3)
            if panel_choices(driver) != dict(DEFAULTS, **CHOSEN):
                fail('after the reload the panel shows %r' % panel_choices(driver))
        finally:
            driver.quit()
        # Damaged settings: each its default, the whole volume line kept.
        driver = browser(844, 390, phone=True)
        try:
            start(driver, url)
            driver.execute_script("localStorage.setItem('sunny-jet settings', arguments[0])",
                                  'colours purple\nvoice pc loud\npace 2/3\nhand\nquit-question maybe\nplay-time 20\n'
                                  'volume 3\n\x01\x02')
            start(driver, url)
            touch(driver, driver.find_element(By.ID, 'start'))
            wait_for_point(driver, '7', 40, 'the intro\'s first page')
            hold_settings(driver, 2.3)
            if panel_choices(driver) != dict(DEFAULTS, Volume='3 of 10'):
                fail('damaged settings show %r' % panel_choices(driver))
            in_colours(driver, False, 'damaged settings')
            problems = panel_problems(driver)
            if problems:
                fail('844x390: %s' % '; '.join(problems))
            screenshot(driver, 'settings_844x390')
            touch(driver, driver.find_element(By.ID, 'settings-close'))
            if sides(driver) != dict(RIGHT_HANDED, stick=None, ring=None):
                fail('damaged settings: the touch controls are not right-handed: %r' % sides(driver))
        finally:
            driver.quit()
        # A desktop's keyboard: Enter on the focused corner button only says to hold it; held, it opens.
        driver = browser(1280, 800)
        try:
            start(driver, url)
            driver.find_element(By.ID, 'start').click()
            wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
            driver.execute_script("document.getElementById('settings-corner').focus()")
            key(driver, 'Enter')
            if panel_shown(driver) or settings_note(driver) != 'Hold for the grown-ups\' settings':
                fail('Enter on settings: panel %r, note %r' % (panel_shown(driver), settings_note(driver)))
            time.sleep(0.5)
            if not same(canvas_png(driver, 'after_enter'), verse, WHOLE)[0]:
                fail('Enter on the settings button reached the machine: the verse page turned')
            key_held(driver, 2.3)
            if not panel_shown(driver):
                fail('Enter held two seconds does not open the settings')
            if 'Hand' in panel_choices(driver):
                fail('a desktop without a touch screen shows the hand: %r' % panel_choices(driver))
            problems = panel_problems(driver)
            if problems:
                fail('1280x800: %s' % '; '.join(problems))
            screenshot(driver, 'settings_1280x800')
            if not driver.execute_script('''const focused = document.activeElement;
                    return document.getElementById('settings-panel').contains(focused) && focused.matches(':focus-visible');'''):
                fail('the focus is not on the panel, or does not show')
            key(driver, 'Escape')
            time.sleep(0.5)
            if panel_shown(driver) or not same(canvas_png(driver, 'after_escape'), verse, WHOLE)[0]:
                fail('Esc does not close the settings, or reached the machine: panel %r, waiting at %r' %
                     (panel_shown(driver), waiting_point(driver)))
            # The game goes on: the next verse page.
            key(driver, ' ')
            time.sleep(1)
            if same(canvas_png(driver, 'the_next_page'), verse, WHOLE)[0]:
                fail('after the settings closed, Space does not turn the page')
        finally:
            driver.quit()
    finally:
        server.shutdown()


def case_cut():
    """The data file's download cut half way, with and without its length in the response;
    the data file missing on the server, and the program's script half written there. A
    cut download starts nothing: the page says that the download stopped, with Play again,
    which fetches it afresh and plays. A missing or half written file is said so, and the
    page loads again until the file is there whole."""
    verse = headless_frame('verse', 'intro', 40)
    missing_words = 'is not on the web server yet, or not whole'
    for cut in ['with length', 'without length', 'missing', 'script half written']:
        directory = page_copy()
        data = os.path.join(directory, served_name(directory, DATA_FILE))
        program = os.path.join(directory, served_name(directory, 'sunny_jet.js'))
        # The file a copy under way has not written whole yet, kept aside till it has.
        unwritten = {'missing': data, 'script half written': program}.get(cut)
        server, url = serve(directory)
        driver = browser(1024, 768)
        try:
            if unwritten:
                os.rename(unwritten, unwritten + '.away')
            if cut == 'script half written':
                with open(unwritten + '.away', 'rb') as whole, open(unwritten, 'wb') as half:
                    half.write(whole.read()[:50000])
            if not unwritten:
                server.cuts[os.path.basename(data)] = cut
            if cut == 'script half written':
                driver.get(url)
            else:
                start(driver, url)
                driver.find_element(By.ID, 'start').click()
            time.sleep(1.5)
            shown = driver.find_element(By.ID, 'message')
            words = missing_words if unwritten else 'download of the game\'s data stopped'
            if not shown.is_displayed() or words not in shown.text:
                fail('%s: the page does not say %r: %r' % (cut, words, shown.text))
            if driver.execute_script('return window.sunnyJetTest !== undefined && window.sunnyJetTest.layout() !== null'):
                fail('%s: the machine started on the cut file' % cut)
            print('%s: %s' % (cut, shown.text))
            screenshot(driver, 'download_' + cut.replace(' ', '_'))
            if unwritten:
                os.replace(unwritten + '.away', unwritten)
                time.sleep(4)
                start(driver, url)
                driver.find_element(By.ID, 'start').click()
            else:
                if not driver.find_element(By.ID, 'again').is_displayed():
                    fail('%s: no Play again' % cut)
                server.cuts.clear()
                driver.find_element(By.ID, 'again').click()
            wait_for_picture(driver, verse, WHOLE, 60, '%s: the first verse once the file arrives whole' % cut)
            if driver.find_element(By.ID, 'message').is_displayed():
                fail('%s: the message stays once the file arrived' % cut)
        finally:
            driver.quit()
            server.shutdown()


def case_file(zip_path):
    """The page's zip unpacked and its index.html opened as a file (a double click): no
    server, no network; a click plays the intro to its first verse. index.html alone (what
    an archive viewer opens) says in words that the zip's other files are needed."""
    verse = headless_frame('verse', 'intro', 40)
    folder = tempfile.mkdtemp(dir=page_driver.WORK)
    with zipfile.ZipFile(zip_path) as packed:
        packed.extractall(folder)
    alone = tempfile.mkdtemp(dir=page_driver.WORK)
    shutil.copy(os.path.join(folder, 'index.html'), alone)
    driver = browser(1024, 768)
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.emulateNetworkConditions', {'offline': True, 'latency': 0,
                                                                    'downloadThroughput': -1, 'uploadThroughput': -1})
        start(driver, 'file://' + os.path.join(folder, 'index.html'))
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse from a file')
        opened = time.monotonic()
        driver.get('file://' + os.path.join(alone, 'index.html'))
        shown = driver.find_element(By.ID, 'message')
        while not shown.is_displayed():
            if time.monotonic() - opened > 5:
                fail('index.html alone from a file says nothing')
            time.sleep(0.05)
        print('index.html alone: %.2f s: %s' % (time.monotonic() - opened, shown.text))
        screenshot(driver, 'file_index_alone')
        if 'Unpack the whole zip' not in shown.text:
            fail('index.html alone from a file does not ask for the zip\'s files: %r' % shown.text)
    finally:
        driver.quit()


def case_offline():
    """Once opened, the page plays without its server: the service worker keeps its files."""
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        service_worker_scope(driver)
        server.shutdown()
        server.server_close()
        driver.get(url)
        shown = driver.find_element(By.ID, 'start')
        if 'Click or tap to play' not in shown.text:
            fail('no start screen without the server')
        shown.click()
        deadline = time.monotonic() + 20
        while driver.execute_script('return window.sunnyJetTest.layout() === null || !Module.FS.analyzePath("/KPX_AIRD.DB").exists'):
            if time.monotonic() > deadline:
                fail('the page did not start the intro with its data file without the server')
            time.sleep(0.3)
    finally:
        driver.quit()


def case_fullscreen():
    """Alt+Enter and the corner button switch fullscreen on and off; the picture stays 4:3."""
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        time.sleep(1)
        is_full = 'return document.fullscreenElement !== null'
        alt_enter = {'code': 'Enter', 'key': 'Enter', 'windowsVirtualKeyCode': 13, 'modifiers': 1}
        for way in ['Alt+Enter', 'button']:
            for wanted in [True, False]:
                if way == 'button':
                    driver.find_element(By.ID, 'fullscreen').click()
                else:
                    driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(alt_enter, type='rawKeyDown'))
                    driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(alt_enter, type='keyUp'))
                time.sleep(0.5)
                if driver.execute_script(is_full) != wanted:
                    fail('%s did not switch fullscreen %s' % (way, 'on' if wanted else 'off'))
                layout = driver.execute_script('return window.sunnyJetTest.layout()')
                if abs(layout['width'] * 3 - layout['height'] * 4) > 4:
                    fail('the picture is not 4:3 after %s: %r' % (way, layout))
    finally:
        driver.quit()
        server.shutdown()


def version_problems(driver, version):
    """What is wrong with the version on the start screen: it must say "version VERSION"
    in a corner, on the screen, clear of the other words, legible (12 CSS pixels or more)
    and smaller than "Click or tap to play"."""
    found = driver.execute_script('''
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const shown = document.getElementById('start-version');
        if (!shown) return null;
        const r = shown.getBoundingClientRect();
        const meets = (q) => r.left < q.right && r.right > q.left && r.top < q.bottom && r.bottom > q.top;
        return {text: shown.textContent, size: parseFloat(getComputedStyle(shown).fontSize),
                words: parseFloat(getComputedStyle(document.getElementById('start-text')).fontSize),
                across: Math.min(r.left, innerWidth - r.right) / innerWidth, down: Math.min(r.top, innerHeight - r.bottom) / innerHeight,
                off: r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight || r.width === 0,
                over: ['start-text', 'start-keys', 'start-note'].filter((id) => meets(box(id)))};''')
    if found is None:
        return ['no version on the start screen']
    problems = []
    if found['text'] != 'version ' + version:
        problems.append('it says %r, not "version %s"' % (found['text'], version))
    if found['off'] or found['across'] > 0.1 or found['down'] > 0.1:
        problems.append('not in a corner of the screen: %r' % found)
    if found['over']:
        problems.append('over %r' % found['over'])
    if not 12 <= found['size'] < found['words']:
        problems.append('%.1f px, beside %.1f px for the words to click' % (found['size'], found['words']))
    return problems


def case_zip(zip_path, version):
    """The page's zip as a static host or a games site takes it: unpacked into a fresh
    folder served at /games/sunny-jet/, it has index.html at its root, every file it holds
    is fetched (but the scripts that carry files for a page opened from a file, the case
    file) and every file fetched is in it, none from outside the folder. The start
    screen shows the version in a corner, legible on a phone; the service worker's scope
    and the manifest's start and scope are the folder, and the service worker serves the
    page there. In a games site's frame from another address, opened by its index.html, a
    click plays the intro and the game flies."""
    folder = '/games/sunny-jet/'
    root = tempfile.mkdtemp(dir=page_driver.WORK)
    with zipfile.ZipFile(zip_path) as packed:
        names = packed.namelist()
        packed.extractall(root + folder)
    print('the zip: %s, %d bytes, %r' % (os.path.basename(zip_path), os.path.getsize(zip_path), names))
    if 'index.html' not in names or len(set(names)) != len(names):
        fail('the zip has no index.html at its root, or a file twice: %r' % names)
    frames = runway_frames()
    requests = []
    server, origin = serve(root, requests)
    url = origin + folder[1:]
    site = tempfile.mkdtemp(dir=page_driver.WORK)
    with open(os.path.join(site, 'index.html'), 'w') as out:
        out.write('<!DOCTYPE html>\n<html><body style="margin: 0"><iframe id="game" src="%sindex.html" width="1000" '
                  'height="700" allow="autoplay; fullscreen; gamepad" style="border: 0"></iframe></body></html>\n' % url)
    games_site, site_url = serve(site)
    try:
        driver = browser(390, 844, phone=True)
        try:
            start(driver, url)
            problems = version_problems(driver, version)
            if problems:
                fail('the version on a phone\'s start screen: %s' % '; '.join(problems))
            screenshot(driver, 'zip_phone_start')
            scope = service_worker_scope(driver)
            manifest = driver.execute_async_script('''
                const done = arguments[arguments.length - 1];
                const link = document.querySelector('link[rel="manifest"]').href;
                fetch(link).then((r) => r.json()).then((m) => done([new URL(m.start_url, link).href, new URL(m.scope, link).href]));''')
            if scope != url or manifest != [url, url]:
                fail('the service worker\'s scope %r, the manifest\'s start and scope %r, not the folder %s' % (scope, manifest, url))
            driver.refresh()
            start(driver, url)
            if not driver.execute_script('return navigator.serviceWorker.controller !== null'):
                fail('the service worker does not serve the page in its folder')
        finally:
            driver.quit()
        driver = browser(1024, 768)
        try:
            driver.get(site_url)
            driver.switch_to.frame(driver.find_element(By.ID, 'game'))
            shown = driver.find_element(By.ID, 'start')
            if 'Click or tap to play' not in shown.text or 'version ' + version not in shown.text:
                fail('no start screen with the version in the games site\'s frame: %r' % shown.text)
            time.sleep(0.5)
            shown.click()
            to_the_runway(driver, frames)
            ground, flying = climb(driver, lambda: key(driver, 'ArrowUp', pause=0.06))
            driver.switch_to.default_content()
            screenshot(driver, 'zip_games_site')
            if ground < 110 or flying > ground - 20:
                fail('the plane did not fly up in the games site\'s frame (row %d, then %d)' % (ground, flying))
        finally:
            driver.quit()
    finally:
        server.shutdown()
        games_site.shutdown()
    paths = [(urllib.parse.urlsplit(path).path, code) for path, code in requests]
    outside = [path for path, code in paths if not path.startswith(folder)]
    failed = [(path, code) for path, code in paths if code >= 400]
    fetched = {path[len(folder):] or 'index.html' for path, code in paths if path.startswith(folder)}
    if outside or failed:
        fail('the page fetched from outside its folder %r, or files missing %r' % (outside, failed))
    served = set(names) - set(page_files(root + folder)['carried'].values())
    if served != fetched:
        fail('in the zip but never fetched: %r; fetched but not in it: %r' % (sorted(served - fetched),
                                                                            sorted(fetched - served)))


def headless_check(journal):
    """The headless host's replay of a journal file: its picture at every 50 ms of virtual
    time and its port record."""
    replay = os.path.join(os.path.dirname(page_driver.HEADLESS_SCREEN), 'headless_replay')
    check = journal + '.check'
    subprocess.run([replay, journal, '--check', check], cwd=page_driver.BUILD, check=True, stdout=subprocess.DEVNULL)
    with open(check) as text:
        return text.read()


def replay_on_the_page(driver, url, journal, expected, what):
    """Opens a journal from the start screen, Tab held to fast-forward it, and holds what
    the page's replay showed and sounded against the headless host's."""
    tab = {'code': 'Tab', 'key': 'Tab', 'windowsVirtualKeyCode': 9}
    start(driver, url)
    driver.execute_script('window.sunnyJetTest.checkReplays()')
    driver.find_element(By.ID, 'watch-file').send_keys(journal)
    time.sleep(2)
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(tab, type='rawKeyDown'))
    code = exit_code(driver, 150)
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(tab, type='keyUp'))
    if code != 0:
        fail('the replay of %s ended with exit code %r' % (what, code))
    shown = driver.execute_script('return window.sunnyJetTest.replayCheck()')
    if shown != expected:
        differ = [(a, b) for a, b in zip(shown.splitlines(), expected.splitlines()) if a != b][:3]
        fail('the page\'s replay of %s differs from the headless host\'s (%d and %d lines): %r' %
             (what, len(shown.splitlines()), len(expected.splitlines()), differ))


def case_replay():
    """A flight recorded on the page on a phone (keys, and the touch stick flying the plane
    up), and one recorded on the headless host (the intro ended by Esc, then a game with
    keys and the stick), each replay on the headless host and on the page, opened from the
    start screen, and the page's in the launcher's window too, with the same picture at
    every 50 ms of virtual time and the same port record, Tab held to fast-forward the
    replays; a damaged journal opened there is
    refused with its reason over the end screen."""
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(390, 844, phone=True)
    try:
        start(driver, url)
        touch(driver, driver.find_element(By.ID, 'start'))
        to_the_runway(driver, frames)
        for _ in range(3):
            stick_down(driver, 0, -60)
            time.sleep(0.4)
            finger_up(driver)
            time.sleep(0.2)
        time.sleep(1.5)
        journal = base64.b64decode(driver.execute_script('return window.sunnyJetTest.journal()'))
    finally:
        driver.quit()
    path = os.path.join(page_driver.WORK, 'page.journal')
    with open(path, 'wb') as out:
        out.write(journal)
    headless = os.path.join(page_driver.WORK, 'headless.journal')
    subprocess.run([os.path.join(page_driver.BUILD, 'tests', 'game', 'game_journal'), headless, '52', '--with-intro'],
                   check=True)
    damaged = os.path.join(page_driver.WORK, 'damaged.journal')
    with open(damaged, 'wb') as out:
        out.write(journal[:-3] + bytes([journal[-3] ^ 0x40]) + journal[-2:])

    window_check = os.path.join(page_driver.WORK, 'window.check')
    window = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'sdl', 'replay_in_window.sh'),
                             os.path.join(page_driver.BUILD, 'bin'), path, window_check], capture_output=True, text=True)
    if window.returncode != 0:
        fail('the window did not replay the page\'s journal: %s' % window.stdout[-2000:])
    with open(window_check) as text:
        if text.read() != headless_check(path):
            fail('the window\'s replay of the page\'s journal differs from the headless host\'s')

    driver = browser(1024, 768)
    try:
        replay_on_the_page(driver, url, path, headless_check(path), 'the page\'s journal')
        driver.get(url)
        replay_on_the_page(driver, url, headless, headless_check(headless), 'the headless host\'s journal')
        driver.get(url)
        start(driver, url)
        driver.find_element(By.ID, 'watch-file').send_keys(damaged)
        if exit_code(driver, 30) != 1:
            fail('a damaged journal was not refused')
        words = driver.find_element(By.ID, 'message').text
        if 'damaged' not in words:
            fail('the refusal says %r' % words)
    finally:
        driver.quit()
        server.shutdown()


def case_go_on():
    """The tab closed mid-flight and the page opened again: its start screen offers "Go on
    flying", which (with Pause pressed as it goes on) shows the very picture of the kept
    journal's end in the headless host's replay, then plays on after a key; Esc ends the
    game normally, which clears the kept journal, and the next start offers nothing."""
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        play_to_the_runway(driver, url, frames)
        climb(driver, lambda: key(driver, 'ArrowUp'))
        time.sleep(1.5)
        first = driver.current_window_handle
        driver.switch_to.new_window('tab')
        second = driver.current_window_handle
        driver.switch_to.window(first)
        driver.close()
        driver.switch_to.window(second)
        start(driver, url)
        kept = driver.execute_script('return window.localStorage.getItem("sunny-jet journal")')
        if not kept:
            fail('no journal kept in the browser\'s storage')
        path = os.path.join(page_driver.WORK, 'kept.journal')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(kept))
        replay = os.path.join(os.path.dirname(page_driver.HEADLESS_SCREEN), 'headless_replay')
        frames_dir = os.path.join(page_driver.WORK, 'kept_frames')
        subprocess.run([replay, path, '--frames', frames_dir], cwd=page_driver.BUILD, check=True, stdout=subprocess.DEVNULL)
        go_on = driver.find_element(By.ID, 'go-on')
        if not go_on.is_displayed() or not driver.find_element(By.ID, 'afresh').is_displayed():
            fail('the start screen offers neither "Go on flying" nor "Start again"')
        screenshot(driver, 'go_on_offered')
        page_driver.pause_as_it_starts(driver)
        clicked = time.monotonic()
        go_on.click()
        wait_for_picture(driver, os.path.join(frames_dir, 'end.png'), WHOLE, 20, 'the picture where the flight was left')
        print('"Go on flying" to the picture where it was left: %.1f s' % (time.monotonic() - clicked))
        with open(canvas_png(driver, 'held'), 'rb') as held:
            before = held.read()
        key(driver, 'x')
        time.sleep(1)
        with open(canvas_png(driver, 'played_on'), 'rb') as played:
            if played.read() == before:
                fail('the game did not play on')
        keys(driver, 'Escape', 'Escape')
        if exit_code(driver, 20) != 0:
            fail('Esc did not end the game')
        if driver.execute_script('return window.localStorage.getItem("sunny-jet journal")') is not None:
            fail('a normal end left the kept journal')
        start(driver, url)
        if driver.find_element(By.ID, 'go-on').is_displayed():
            fail('"Go on flying" offered after a normal end')
    finally:
        driver.quit()
        server.shutdown()


def case_go_on_crashed():
    """The tab's renderer crashed (the DevTools protocol's crash: the page is told nothing)
    while the first passenger's box waits for Enter, and the page opened again in another
    tab: "Go on flying" shows the very picture the tab showed before the crash, then plays
    on: Enter closes the box and the plane climbs. The kept journal lags up to a second, so
    the crash comes where the picture has stood still for longer."""
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        # The tab to open the page again in, with a renderer of its own.
        first = driver.current_window_handle
        driver.switch_to.new_window('tab')
        second = driver.current_window_handle
        driver.switch_to.window(first)
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        to_the_first_box(driver, frames)
        time.sleep(3)
        before = frame_of(driver, 'before_the_crash')
        try:
            driver.execute_cdp_cmd('Page.crash', {})
        except WebDriverException:
            pass  # its answer: the tab crashed
        try:
            driver.execute_script('return 1')
            fail('the tab runs on after its renderer crashed')
        except WebDriverException:
            pass
        driver.switch_to.window(second)
        start(driver, url)
        go_on = driver.find_element(By.ID, 'go-on')
        if not go_on.is_displayed():
            fail('no "Go on flying" after the renderer crashed')
        # Paused as it goes on, it holds the moment it went on from: one that ended the
        # replay early would otherwise come to the box by itself.
        page_driver.pause_as_it_starts(driver)
        go_on.click()
        wait_for_picture(driver, before, WHOLE, 20, 'the picture from before the crash')
        key(driver, 'x')
        key(driver, 'Enter')
        ground, flying = climb(driver, lambda: key(driver, 'ArrowUp'))
        if flying >= ground:
            fail('the plane did not climb after going on (row %d, then %d)' % (ground, flying))
    finally:
        driver.quit()
        server.shutdown()


def case_pad_journal(folder):
    """The journal Window.GamepadAlone flew with the gamepad in the window, opened on the
    page: the same picture at every 50 ms of virtual time and the same port record as the
    headless host's replay of it."""
    with open(os.path.join(folder, 'headless.check')) as text:
        expected = text.read()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        replay_on_the_page(driver, url, os.path.join(folder, 'pad.journal'), expected, 'the window\'s gamepad journal')
    finally:
        driver.quit()
        server.shutdown()


def kept_flights(folder, count, seconds):
    """The flights downloaded into the folder, once there are this many."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        names = sorted(name for name in os.listdir(folder) if name.endswith('.journal'))
        if len(names) >= count:
            return [os.path.join(folder, name) for name in names]
        time.sleep(0.2)
    fail('%d kept flights, not %d: %r' % (len(os.listdir(folder)), count, os.listdir(folder)))


def case_keep():
    """"Keep this flight" shows while paused and on the end screen, and each saves the
    flight as a file, which the headless host replays to its end."""
    frames = runway_frames()
    server, url = serve(page_copy())
    folder = tempfile.mkdtemp(dir=page_driver.WORK)
    driver = browser(1024, 768)
    try:
        driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': folder})
        play_to_the_runway(driver, url, frames)
        if driver.find_element(By.ID, 'keep-while-paused').is_displayed():
            fail('"Keep this flight" shows while the game plays')
        key(driver, 'Pause')
        time.sleep(0.3)
        while_paused = driver.find_element(By.ID, 'keep-while-paused')
        if not while_paused.is_displayed():
            fail('no "Keep this flight" while paused')
        while_paused.click()
        kept_flights(folder, 1, 10)
        key(driver, 'x')
        keys(driver, 'Escape', 'Escape')
        if exit_code(driver, 20) != 0:
            fail('Esc did not end the game')
        driver.find_element(By.CSS_SELECTOR, '#ended .keep-flight').click()
        flights = kept_flights(folder, 2, 10)
    finally:
        driver.quit()
        server.shutdown()
    replay = os.path.join(os.path.dirname(page_driver.HEADLESS_SCREEN), 'headless_replay')
    for flight in flights:
        done = subprocess.run([replay, flight], cwd=page_driver.BUILD, capture_output=True, text=True)
        if done.returncode != 0 or 'exit code' not in done.stdout:
            fail('a kept flight does not replay: %s %s' % (done.stdout, done.stderr))


REST_RECORD = 'sunny-jet rest\n'


def rest_asked(driver):
    """The rest's question as the page shows it: whether it shows over everything, its sum's
    numbers and what it said; None where it does not show."""
    return driver.execute_script('''
        const rest = document.getElementById('rest');
        if (rest.hidden) return null;
        const r = rest.getBoundingClientRect();
        const top = document.elementFromPoint(r.left + r.width / 2, r.top + 5);
        return {over: top !== null && top.closest('#rest') !== null, first: +rest.dataset.first,
                second: +rest.dataset.second, said: document.getElementById('rest-said').textContent,
                kept: localStorage.getItem('sunny-jet rest')};''')


def case_rest():
    """After a rest kept in the page's storage nothing plays without a parent's gesture. At
    the start: a click asks a sum over the page; a wrong answer typed with the keys plays
    nothing and keeps the rest, the right one tapped on the digit buttons plays the intro
    and forgets it. A rest kept during the run (as the host keeps it when it answers the
    play-again question) hides Play again behind the question on the end screen: Enter and
    a short hold of a gamepad's Start (let go before five seconds are up) play nothing,
    Start held five seconds shows Play again. A finger on the hold button answers only once
    held five seconds. A damaged record is no rest."""
    verse = headless_frame('verse', 'intro', 40)
    form = headless_frame('form', 'game', 7)
    shots = os.path.join(page_driver.BUILD, 'rest_shots')
    os.makedirs(shots, exist_ok=True)
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    fake_gamepad(driver)
    try:
        start(driver, url)
        driver.execute_script("localStorage.setItem('sunny-jet rest', arguments[0])", REST_RECORD)
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        time.sleep(0.5)
        asked = rest_asked(driver)
        if not asked or not asked['over']:
            fail('no rest question over the start screen: %r' % asked)
        answer = asked['first'] + asked['second']
        if not (12 <= asked['first'] <= 89 and 12 <= asked['second'] <= 89):
            fail('not a sum of two numbers of two digits: %r' % asked)
        keys(driver, *str(answer + 1), 'Enter')
        time.sleep(1)
        asked = rest_asked(driver)
        if not asked or 'Not right' not in asked['said'] or asked['kept'] != REST_RECORD:
            fail('a wrong answer did not keep the question and the rest: %r' % asked)
        if driver.execute_script('return document.body.dataset.waiting !== undefined'):
            fail('the programs started after a wrong answer')
        driver.save_screenshot(os.path.join(shots, 'page_rest_question.png'))
        for digit in str(answer):
            button(driver, digit).click()
        driver.find_element(By.ID, 'rest-enter').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse after the right answer')
        if driver.execute_script("return localStorage.getItem('sunny-jet rest')") is not None:
            fail('the rest is still kept after the right answer')

        driver.execute_script("localStorage.setItem('sunny-jet rest', arguments[0])", REST_RECORD)
        key(driver, 'Escape')
        wait_for_picture(driver, form, WHOLE, 15, 'the entry form')
        keys(driver, 'Escape', 'Escape')
        if exit_code(driver, 5) != 0:
            fail('ESC ESC did not end the game')
        time.sleep(0.5)
        asked = rest_asked(driver)
        if not asked or not asked['over']:
            fail('no rest question over the end screen: %r' % asked)
        driver.save_screenshot(os.path.join(shots, 'page_rest_end_screen.png'))
        key(driver, 'Enter')
        driver.execute_script('window.plugTestPad()')
        set_pad(driver, 's', True)
        time.sleep(2)
        set_pad(driver, 's', False)
        time.sleep(3.5)
        if rest_asked(driver) is None or not driver.find_element(By.ID, 'ended').is_displayed():
            fail('Enter or a short hold of Start passed the question')
        set_pad(driver, 's', True)
        time.sleep(5.5)
        if rest_asked(driver) is not None:
            fail('Start held five seconds did not answer the question')
        set_pad(driver, 's', False)
        end_screen(driver, 0, 1, 'the gesture after a rest')
        key(driver, 'Enter')
        playing_again(driver, 'Enter after the gesture')

        # On a touch screen: a finger held on the hold button, lifted early, then for its time.
        driver.execute_script("localStorage.setItem('sunny-jet rest', arguments[0])", REST_RECORD)
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        time.sleep(0.5)
        hold = driver.find_element(By.ID, 'rest-hold')
        touch(driver, hold, 3)
        time.sleep(3)
        if rest_asked(driver) is None:
            fail('a finger lifted before five seconds passed the question')
        touch(driver, hold, 5.5)
        if rest_asked(driver) is not None:
            fail('a finger held five seconds on the hold button did not answer the question')
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse after the hold')

        driver.execute_script("localStorage.setItem('sunny-jet rest', 'sunny-jet rest')")
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse with a damaged rest')
    finally:
        driver.quit()
        server.shutdown()


CASES = {'play': case_play, 'keys': case_keys, 'again': case_again, 'pause': case_pause, 'paste': case_paste, 'layout': case_layout,
         'redeploy': case_redeploy, 'icons': case_icons, 'fullscreen': case_fullscreen, 'touch_sizes': case_touch_sizes, 'start_keys': case_start_keys,
         'touch_phone': lambda: touch_game(390, 844), 'touch_tablet': lambda: touch_game(1024, 768),
         'sound_fallback': case_sound_fallback, 'gamepad': case_gamepad, 'gamepad_flight': case_gamepad_flight, 'gamepad_alone': case_gamepad_alone, 'damaged': case_damaged,
         'offline': case_offline, 'zip': case_zip, 'volume': case_volume, 'settings': case_settings, 'settings_panel': case_settings_panel, 'cut': case_cut, 'file': case_file,
         'replay': case_replay, 'go_on': case_go_on, 'keep': case_keep, 'tab_keys': case_tab_keys, 'rest': case_rest,
         'go_on_crashed': case_go_on_crashed, 'pad_journal': case_pad_journal}

if __name__ == '__main__':
    configure(*sys.argv[1:8])
    try:
        CASES[sys.argv[1]](*sys.argv[8:])
    finally:
        clean_up()
    print('passed:', sys.argv[1])
