"""Drives the web page in a real browser, Debian's Chromium, headless, through Selenium:
serves a private copy of the page on localhost, presses keys, reads the canvas and
compares it with the headless host's frames (compare_screen), measures the page's own
samples (measure_tone) and reads the plane's row (plane_row.sh). For the browser tests
and the web benchmark; configure() first.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGE = BUILD = HEADLESS_SCREEN = COMPARE_SCREEN = MEASURE_TONE = PLANE_ROW = SHOTS = NAME = None
WORK = tempfile.mkdtemp(prefix='page_driver_')


def configure(name, page, build, headless_screen, compare_screen, measure_tone, plane_row):
    """The tools, and where screenshots go: BUILD/web_shots, for looking at."""
    global NAME, PAGE, BUILD, HEADLESS_SCREEN, COMPARE_SCREEN, MEASURE_TONE, PLANE_ROW, SHOTS
    NAME, PAGE, BUILD, HEADLESS_SCREEN, COMPARE_SCREEN, MEASURE_TONE, PLANE_ROW = (
        name, page, build, headless_screen, compare_screen, measure_tone, plane_row)
    SHOTS = os.path.join(BUILD, 'web_shots')


def clean_up():
    shutil.rmtree(WORK, ignore_errors=True)
DATA_FILE = 'KPX_AIRD.DB'
WHOLE = (0, 0, 320, 200)
# The name, level and joystick answer typed into the entry form, with the headless
# host's times for them.
FORM_KEYS = ['a@7', 'n@7.2', 'n@7.4', 'a@7.6', 'ENTER@7.8', '1@8', 'ENTER@8.2', 'n@8.4', 'ENTER@8.6']


def fail(message):
    print('FAILED:', message)
    sys.exit(1)


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Logs nothing; the server's list of requests, where it keeps one, gets each path and its status.
    A file named in the server's cuts is sent only half, with or without its whole length
    in Content-Length as the cut says, and the connection closed: a download that stops."""
    def log_message(self, *args):
        pass

    def do_GET(self):
        name = self.path.split('?')[0].rsplit('/', 1)[-1]
        if name not in self.server.cuts:
            super().do_GET()
            return
        with open(self.translate_path(self.path), 'rb') as file:
            data = file.read()
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        if self.server.cuts[name] == 'with length':
            self.send_header('Content-Length', str(len(data)))
        self.send_header('Connection', 'close')
        self.end_headers()
        self.wfile.write(data[:len(data) // 2])
        self.wfile.flush()
        self.close_connection = True

    def log_request(self, code='-', size='-'):
        if self.server.requests is not None:
            self.server.requests.append((self.path, int(code)))


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser that closes a connection early is no fault of the page


def serve(directory, requests=None):
    """A static server for a copy of the page, on a free port of this machine; requests, a
    list, gets the path and status of every request. Its cuts, a dictionary from a file's
    name to 'with length' or 'without length', cut those files' downloads (Quiet)."""
    server = Server(('127.0.0.1', 0), functools.partial(Quiet, directory=directory))
    server.requests = requests
    server.cuts = {}
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


def page_files(directory):
    """What the page's index.html in that folder names its files: {'served': {name: file},
    'carried': {name: the script that carries it}}."""
    with open(os.path.join(directory, 'index.html')) as html:
        listed = re.search(r'<script id="page-files" type="application/json">([^<]*)</script>', html.read())
    return json.loads(listed.group(1))


def served_name(directory, name):
    """The file under which the page in that folder fetches the file it calls name."""
    return page_files(directory)['served'][name]


def page_copy(data=None, page=None):
    """The built page (or the one in the folder page) in a folder of its own; data replaces
    the data file under its name (None: the real one, b'': none)."""
    page = page or PAGE
    directory = tempfile.mkdtemp(dir=WORK)
    for name in os.listdir(page):
        shutil.copy(os.path.join(page, name), directory)
    if data is not None:
        os.remove(os.path.join(directory, served_name(directory, DATA_FILE)))
        if data:
            with open(os.path.join(directory, served_name(directory, DATA_FILE)), 'wb') as out:
                out.write(data)
    return directory


def marked_version():
    """A folder with a changed build of the page as the build writes it: its index.html and
    page.js marked (window.htmlMark and window.pageMark "new"), everything else as built."""
    parts = tempfile.mkdtemp(dir=WORK)
    for name in os.listdir(os.path.join(BUILD, 'web-parts')):
        shutil.copy(os.path.join(BUILD, 'web-parts', name), parts)
    with open(os.path.join(parts, 'index.html')) as file:
        html = file.read()
    with open(os.path.join(parts, 'index.html'), 'w') as file:
        file.write(html.replace('<script id="page-files"', '<script>window.htmlMark = "new";</script>\n<script id="page-files"'))
    with open(os.path.join(parts, 'page.js'), 'a') as file:
        file.write('\nwindow.pageMark = "new";\n')
    directory = tempfile.mkdtemp(dir=WORK)
    repository = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    subprocess.run(['cmake', '-DPARTS=' + parts, '-DPAGE=' + directory, '-DVERSION=test',
                    '-DLISTING=' + os.path.join(parts, 'listing'), '-P',
                    os.path.join(repository, 'host', 'web', 'page_names.cmake')], check=True)
    return directory


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as stat:
                    parent = int(stat.read().rsplit(')', 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def thread_switches(pids):
    """Each thread's name and its voluntary and involuntary context switches."""
    switches = {}
    for pid in pids:
        try:
            tasks = os.listdir('/proc/%d/task' % pid)
        except OSError:
            continue
        for task in tasks:
            try:
                with open('/proc/%d/task/%s/comm' % (pid, task)) as comm, open('/proc/%d/task/%s/status' % (pid, task)) as status:
                    name = comm.read().strip()
                    count = sum(int(line.split()[1]) for line in status if 'ctxt_switches' in line)
                switches[(pid, task)] = (name, count)
            except OSError:
                pass
    return switches


def gamepad_polling_wakes(driver, seconds):
    """How often a second the browser's gamepad polling thread woke over that many seconds."""
    processes = descendants(driver.service.process.pid)

    def woken():
        return sum(count for name, count in thread_switches(processes).values() if name.startswith('Gamepad'))
    before = woken()
    time.sleep(seconds)
    return (woken() - before) / seconds


def browser(width, height, phone=False):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
    for flag in ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--no-first-run', '--disable-quic', '--mute-audio',
                 '--user-data-dir=' + tempfile.mkdtemp(dir=WORK), '--window-size=%d,%d' % (width, height)]:
        options.add_argument(flag)
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        options.add_argument('--no-sandbox')  # Chromium refuses to start as root without it
    driver = webdriver.Chrome(service=Service(shutil.which('chromedriver') or '/usr/bin/chromedriver'),
                              options=options)
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 2 if phone else 1, 'mobile': phone})
    if phone:
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
    return driver


def headless_frame(name, program, seconds, *keys, directory=None):
    """The headless host's frame of a run from a folder with a data file (the build's by default)."""
    path = os.path.join(WORK, name + '.png')
    subprocess.run([HEADLESS_SCREEN, program, str(seconds), path, *keys], cwd=directory or BUILD, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path


def runway_frames():
    """The headless host's frames to_the_runway waits for, made before the page runs."""
    return (headless_frame('verse', 'intro', 40), headless_frame('form', 'game', 7),
            headless_frame('box', 'game', 24, *FORM_KEYS))


def to_the_first_box(driver, frames):
    """From the click on the start screen: ESC at the intro's first verse and the form
    answered (ANNA, level 1, no joystick): the first passenger's box waits for Enter."""
    verse, form, box = frames
    wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
    key(driver, 'Escape')
    wait_for_picture(driver, form, WHOLE, 15, 'the entry form')
    keys(driver, 'a', 'n', 'n', 'a', 'Enter', '1', 'Enter', 'n', 'Enter')
    wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box')


def to_the_runway(driver, frames):
    """To the first passenger's box (to_the_first_box), which Enter closes: the plane on the
    runway."""
    to_the_first_box(driver, frames)
    key(driver, 'Enter')


def canvas_png(driver, name):
    url = driver.execute_script("return document.getElementById('picture').toDataURL('image/png')")
    path = os.path.join(WORK, name + '.png')
    with open(path, 'wb') as out:
        out.write(base64.b64decode(url.split(',', 1)[1]))
    return path


def same(shot, frame, region):
    result = subprocess.run([COMPARE_SCREEN, shot, frame, *map(str, region)], capture_output=True, text=True)
    return result.returncode == 0, result.stdout


def wait_for_picture(driver, frame, region, seconds, what):
    """Reads the canvas until it shows the frame in that region, or fails."""
    deadline = time.monotonic() + seconds
    while True:
        shot = canvas_png(driver, 'shot')
        ok, report = same(shot, frame, region)
        if ok:
            return shot
        if time.monotonic() > deadline:
            os.makedirs(SHOTS, exist_ok=True)
            shutil.copy(shot, os.path.join(SHOTS, 'failed_%s.png' % NAME))
            fail('%s: the canvas does not show it\n%s' % (what, report))
        time.sleep(0.3)


def frame_of(driver, name):
    """The 320 x 200 picture inside the canvas, one pixel per CGA pixel."""
    shot = canvas_png(driver, name)
    layout = driver.execute_script('return window.sunnyJetTest.layout()')
    path = os.path.join(WORK, name + '_frame.png')
    subprocess.run(['convert', shot, '-crop', '%dx%d+%d+%d' % (layout['width'], layout['height'], layout['x'],
                    layout['y']), '+repage', '-sample', '320x200!', path], check=True)
    return path


def plane_row(driver, name):
    return int(subprocess.run([PLANE_ROW, frame_of(driver, name)], capture_output=True, text=True,
                              check=True).stdout)


def service_worker_scope(driver):
    """Waits until the page's service worker is ready and has had a moment to keep the
    page's files; returns the folder it serves."""
    return driver.execute_async_script('''
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then((registration) => setTimeout(() => done(registration.scope), 1500));''')


def play_to_the_runway(driver, url, frames):
    """Opens the page, clicks its start screen and flies the intro and the form to the
    runway (to_the_runway)."""
    start(driver, url)
    driver.find_element(By.ID, 'start').click()
    to_the_runway(driver, frames)


def climb(driver, press_up):
    """The plane's row on the runway, and again after ten presses of press_up."""
    time.sleep(0.3)
    ground = plane_row(driver, 'ground')
    for _ in range(10):
        press_up()
    time.sleep(0.3)
    return ground, plane_row(driver, 'flying')


def screenshot(driver, name):
    os.makedirs(SHOTS, exist_ok=True)
    driver.save_screenshot(os.path.join(SHOTS, name + '.png'))


# Keys as the browser names them: (code, key, Windows key code, text typed).
NAMED_KEYS = {
    'Enter': ('Enter', 'Enter', 13, '\r'), 'Escape': ('Escape', 'Escape', 27, ''),
    'Backspace': ('Backspace', 'Backspace', 8, ''), 'ArrowUp': ('ArrowUp', 'ArrowUp', 38, ''),
    'ArrowDown': ('ArrowDown', 'ArrowDown', 40, ''),
    'F1': ('F1', 'F1', 112, ''), 'F2': ('F2', 'F2', 113, ''), 'F8': ('F8', 'F8', 119, ''), 'F9': ('F9', 'F9', 120, ''),
    'Pause': ('Pause', 'Pause', 19, ''), ' ': ('Space', ' ', 32, ' '),
}


def key(driver, name, pause=0.15):
    """A key pressed and let go on the browser's keyboard."""
    if name in NAMED_KEYS:
        code, value, number, text = NAMED_KEYS[name]
    elif name.isdigit():
        code, value, number, text = 'Digit' + name, name, ord(name), name
    else:
        code, value, number, text = 'Key' + name.upper(), name, ord(name.upper()), name
    press(driver, code, value, number, text, pause=pause)


def press(driver, code, value, number, text='', modifiers=0, pause=0.15):
    """A key by the browser's names for it (code: its place, value: what it does or types),
    with its Windows key code, the text it types and the modifiers held (1 Alt, 2 Ctrl, 8 Shift)."""
    down = {'type': 'keyDown' if text else 'rawKeyDown', 'code': code, 'key': value, 'windowsVirtualKeyCode': number,
            'modifiers': modifiers}
    if text:
        down['text'] = text
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', down)
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': 'keyUp', 'code': code, 'key': value,
                                                      'windowsVirtualKeyCode': number, 'modifiers': modifiers})
    time.sleep(pause)


def keys(driver, *names):
    for name in names:
        key(driver, name)


def start(driver, url):
    """Opens the page on its start screen: the game's picture behind "Click or tap to
    play" and a line on the keys and the sound."""
    driver.get(url)
    shown = driver.find_element(By.ID, 'start')
    if not shown.is_displayed() or 'Click or tap to play' not in shown.text or 'sound starts' not in shown.text:
        fail('no start screen: %r' % shown.text)
    deadline = time.monotonic() + 5
    while driver.execute_script('''
            const picture = document.getElementById('start-picture');
            return !(picture.complete && picture.naturalWidth === 320 && picture.getBoundingClientRect().width > 0);'''):
        if time.monotonic() > deadline:
            fail('no picture of the game on the start screen')
        time.sleep(0.1)
    time.sleep(0.5)


def pause_as_it_starts(driver):
    """Presses Pause as soon as the machine runs (its journal begun), before the page's
    first turn is over: going on from a journal, the pause holds the moment it goes on from."""
    driver.execute_script('''
        const look = setInterval(() => {
          if (!window.Module || !Module._page_journal) return;
          const sizeAt = Module._malloc(4);
          Module._page_journal(sizeAt);
          const size = HEAP32[sizeAt >> 2];
          Module._free(sizeAt);
          if (size === 0) return;
          clearInterval(look);
          document.dispatchEvent(new KeyboardEvent('keydown', {code: 'Pause', key: 'Pause'}));
          document.dispatchEvent(new KeyboardEvent('keyup', {code: 'Pause', key: 'Pause'}));
        }, 1);''')


def exit_code(driver, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        code = driver.execute_script('return document.body.dataset.exitCode')
        if code is not None:
            return int(code)
        time.sleep(0.2)
    return None


def measured_tones(driver):
    """The tones in the samples the page played since recordSound, as measure_tone finds them."""
    rate = driver.execute_script('return window.sunnyJetTest.soundRate()')
    if rate != 48000:
        fail('the page plays the 48 kHz samples at %r Hz' % rate)
    samples = driver.execute_script('''
        const samples = window.sunnyJetTest.takeSound();
        const bytes = new Uint8Array(samples.buffer);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);''')
    path = os.path.join(WORK, 'sound.raw')
    with open(path, 'wb') as out:
        out.write(base64.b64decode(samples))
    return subprocess.run([MEASURE_TONE, path], capture_output=True, text=True, check=True).stdout
