#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven by Selenium.

    page_test.py CASE PAGE_DIRECTORY BUILD_DIRECTORY HEADLESS_SCREEN COMPARE_SCREEN MEASURE_TONE PLANE_ROW

The canvas's pixels are compared with the headless host's frames at the same point of the
same script, the page's own samples are measured for the menu's beep, and screenshots of
the page are kept in BUILD_DIRECTORY/web_shots for looking at.
"""
import os
import sys
import time

from selenium.webdriver.common.by import By

import page_driver
from page_driver import (DATA_FILE, FORM_KEYS, WHOLE, browser, canvas_png, clean_up, configure, exit_code, fail,
                         headless_frame, key, keys, measured_tones, page_copy, plane_row, press, same, screenshot,
                         serve, start, wait_for_picture)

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
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        for _ in range(3):
            key(driver, ' ')
            time.sleep(1)
        wait_for_picture(driver, menu, WHOLE, 5, 'the menu')
        screenshot(driver, 'desktop_menu')
        # A wrong key beeps; F8 turns the master volume a step (3 dB) down, shown in the
        # title, without reaching the menu (which would beep at it); the next wrong key
        # beeps that much more softly.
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
        wait_for_picture(driver, loading, WHOLE, 3, '"Loading... Please Wait." while the game starts')
        tones = [line.split() for line in measured_tones(driver).splitlines()]
        # Divisor 2000: 596.6 Hz, at the speaker stream's pace, which may be up to 0.5% off the
        # machine's to follow the browser's audio clock, which headless Chromium's drifts from.
        if len(tones) != 2 or not all(593.1 < float(tone[3]) < 600.1 for tone in tones):
            fail('not two beeps at 596.6 Hz in the page\'s sound: %r' % tones)
        softer = float(tones[1][4]) / float(tones[0][4])
        if not 0.65 < softer < 0.76:
            fail('the second beep is not 3 dB softer: %.3f of the first' % softer)
        print('beeps:', tones, 'the second %.3f of the first' % softer)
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
        ground = plane_row(driver, 'ground')
        for _ in range(10):
            key(driver, 'ArrowUp', pause=0.06)
        time.sleep(0.3)
        flying = plane_row(driver, 'flying')
        screenshot(driver, 'desktop_flying')
        if ground < 110:
            fail('the plane is not on the runway after the message box (row %d)' % ground)
        if flying > ground - 20:
            fail('the plane did not fly up (row %d, then %d)' % (ground, flying))
        kept = driver.execute_script('return window.keptKeys')
        for name in ['ArrowUp', 'Backspace', 'F1']:
            if name + ' passed' in kept or name + ' kept' not in kept:
                fail('the page does not keep %s to itself: %r' % (name, kept))
        key(driver, 'Escape')
        code = exit_code(driver, 5)
        if code != 0:
            fail('ESC ended the game with %r' % code)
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
        time.sleep(0.3)
        ground = plane_row(driver, 'ground')
        for _ in range(10):
            press(driver, 'Numpad8', 'ArrowUp', 38, pause=0.06)
        time.sleep(0.3)
        flying = plane_row(driver, 'flying')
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


def touch(driver, element, hold=0.0):
    """A finger on an element's centre, lifted after hold seconds."""
    box = driver.execute_script('const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];',
                                element)
    point = [{'x': box[0], 'y': box[1]}]
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
    time.sleep(max(hold, 0.05))
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    time.sleep(0.2)


def button(driver, label):
    for found in driver.find_elements(By.CSS_SELECTOR, 'button'):
        if found.text == label or found.get_attribute('aria-label') == label:
            return found
    fail('no %s button' % label)


# The touch buttons by their labels, and the key code and key value each must send.
TOUCH_BUTTONS = [('up', ('ArrowUp', 'ArrowUp')), ('down', ('ArrowDown', 'ArrowDown')),
                 ('left', ('ArrowLeft', 'ArrowLeft')), ('right', ('ArrowRight', 'ArrowRight')),
                 ('ENTER', ('Enter', 'Enter')), ('ESC', ('Escape', 'Escape')), ('P', ('KeyP', 'p')),
                 ('I', ('KeyI', 'i')), ('Y', ('KeyY', 'y')), ('L', ('KeyL', 'l')), ('N', ('KeyN', 'n')),
                 ('F1', ('F1', 'F1'))]


def case_touch():
    """On a phone-sized touch screen: the buttons are shown beside the picture, never on it
    nor off the screen, and each sends the key its label names;
    ESC ends the intro at its first verse, the device's keyboard types the name and the level, the buttons
    answer the form, close the first passenger's box and fly the plane up."""
    verse = headless_frame('verse', 'intro', 40)
    form = headless_frame('form', 'game', 7)
    box = headless_frame('box', 'game', 24, *FORM_KEYS)
    server, url = serve(page_copy())
    driver = browser(390, 844, phone=True)
    try:
        start(driver, url)
        touch(driver, driver.find_element(By.ID, 'start'))
        time.sleep(1)
        if 'touch' not in driver.execute_script('return document.body.className'):
            fail('no touch buttons on a touch screen')
        overlaps = driver.execute_script('''
            const c = document.getElementById('picture').getBoundingClientRect();
            const l = window.sunnyJetTest.layout(), ratio = window.devicePixelRatio;
            const p = {left: c.left + l.x / ratio, top: c.top + l.y / ratio,
                       right: c.left + (l.x + l.width) / ratio, bottom: c.top + (l.y + l.height) / ratio};
            return [...document.querySelectorAll('button')].filter((b) => {
                const r = b.getBoundingClientRect();
                const on = r.left < p.right && r.right > p.left && r.top < p.bottom && r.bottom > p.top;
                const off = r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
                return r.width > 0 && (on || off);
            }).map((b) => b.textContent || b.getAttribute('aria-label'));''')
        if overlaps:
            fail('buttons on the picture or off the screen: %r' % overlaps)
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        screenshot(driver, 'phone_verse')
        # Every button sends the key its label names; the programs see none of these.
        driver.execute_script('''
            window.pageKeys = [];
            window.realCcall = Module.ccall;
            Module.ccall = (name, type, types, values) => { window.pageKeys.push(values.slice(0, 2)); return 1; };''')
        for label, sent in TOUCH_BUTTONS:
            driver.execute_script('window.pageKeys = []')
            touch(driver, button(driver, label))
            pressed = driver.execute_script('return window.pageKeys')
            if not pressed or any(tuple(p) != sent for p in pressed):
                fail('the %s button sends %r, not %r' % (label, pressed, sent))
        driver.execute_script('Module.ccall = window.realCcall')
        touch(driver, button(driver, 'ESC'))
        wait_for_picture(driver, form, WHOLE, 15, 'the entry form after ESC in the intro')
        screenshot(driver, 'phone_form')
        touch(driver, button(driver, 'keyboard'))
        if driver.execute_script('return document.activeElement.id') != 'typed':
            fail('the keyboard button does not open the device\'s keyboard')
        driver.execute_cdp_cmd('Input.insertText', {'text': 'anna'})
        touch(driver, button(driver, 'ENTER'))
        driver.execute_cdp_cmd('Input.insertText', {'text': '1'})
        touch(driver, button(driver, 'ENTER'))
        touch(driver, button(driver, 'N'))
        touch(driver, button(driver, 'ENTER'))
        wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box')
        screenshot(driver, 'phone_box')
        touch(driver, button(driver, 'ENTER'))
        time.sleep(0.3)
        ground = plane_row(driver, 'ground')
        touch(driver, button(driver, 'up'), hold=1.0)
        flying = plane_row(driver, 'flying')
        screenshot(driver, 'phone_flying')
        if ground < 110 or flying > ground - 20:
            fail('the up button did not fly the plane up (row %d, then %d)' % (ground, flying))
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
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            window.testPad = null;
            navigator.getGamepads = () => [window.testPad];
            window.plugTestPad = () => {
                const buttons = [];
                for (let i = 0; i < 17; ++i) buttons.push({pressed: false, touched: false, value: 0});
                window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard',
                                  axes: [0, 0, 0, 0], buttons, timestamp: performance.now()};
                window.dispatchEvent(new Event('gamepadconnected'));
            };'''})
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        key(driver, 'F2')
        driver.execute_script('window.plugTestPad()')
        time.sleep(0.5)
        driver.execute_script('window.testPad.buttons[0].pressed = true; window.testPad.buttons[0].value = 1')
        time.sleep(1.5)
        driver.execute_script('window.testPad.buttons[0].pressed = false; window.testPad.buttons[0].value = 0')
        time.sleep(1)
        ok, report = same(canvas_png(driver, 'after'), second, WHOLE)
        if not ok:
            fail('a held button did not turn exactly one page\n' + report)
    finally:
        driver.quit()
        server.shutdown()


def case_damaged():
    """A data file that is missing, cut short or a web page: the intro ends with exit code 1
    and its own message, on the canvas as the headless host shows it and in words on the
    page, the text ending with the message."""
    with open(os.path.join(page_driver.PAGE, DATA_FILE), 'rb') as real:
        whole = real.read()
    web_page = b'<!DOCTYPE html>\n<html><body>Not found</body></html>\n'
    for name, data, fault in [('missing', b'', 'the file cannot be opened.'),
                              ('cut short', whole[:100], 'the file is shorter than its index says.'),
                              ('a web page', web_page, 'it is not a Sunny Jet data file (no plausible index).')]:
        directory = page_copy(data)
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
            screenshot(driver, 'damaged_' + name.replace(' ', '_'))
        finally:
            driver.quit()
            server.shutdown()


def case_offline():
    """Once opened, the page plays without its server: the service worker keeps its files."""
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => setTimeout(done, 1500));''')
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


CASES = {'play': case_play, 'keys': case_keys, 'fullscreen': case_fullscreen, 'touch': case_touch, 'gamepad': case_gamepad, 'damaged': case_damaged,
         'offline': case_offline}

if __name__ == '__main__':
    configure(*sys.argv[1:8])
    try:
        CASES[sys.argv[1]]()
    finally:
        clean_up()
    print('passed:', sys.argv[1])
