#!/usr/bin/python3
"""Flies the game in the web page, in headless Chromium, and reports what it costs: the
share of one core that all of the browser's processes take while the plane flies, and the
size of what the page downloads (as stored, and compressed as a server may send it). Then,
in the same run and the same browser, js-dos 8 (from npm) running a DOS program of the
game's frame loop (PEER_DIRECTORY/frame.asm with its dosbox.conf, built with nasm) for as
long, and the ratio of the two shares.

    bench/web_flight_bench.py BUILD_DIRECTORY [SECONDS [PEER_DIRECTORY]]

The peer folder is ../shared/peer beside the repository unless given; without it, or
without npm or nasm, only the page is measured. The game is played by a script: ESC at
the intro's first verse, the name ANNA, level 1, no joystick, the first passenger's box
closed, then ENTER and an arrow in turn every three quarters of a second, as the window's
flight benchmark plays.
"""
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_driver  # noqa: E402
from page_driver import (browser, clean_up, configure, key, page_copy, page_files, play_to_the_runway, runway_frames,  # noqa: E402
                         serve)
from selenium.webdriver.common.by import By  # noqa: E402

TICKS = os.sysconf('SC_CLK_TCK')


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


def cpu_seconds(pids):
    """User and system time of each process, in seconds."""
    used = {}
    for pid in pids:
        try:
            with open('/proc/%d/stat' % pid) as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
            used[pid] = (int(fields[11]) + int(fields[12])) / TICKS
        except OSError:
            pass
    return used


def kind(pid):
    """Chromium's name for a process's part: renderer, gpu-process, utility (audio)..."""
    try:
        with open('/proc/%d/cmdline' % pid, 'rb') as cmdline:
            arguments = cmdline.read().decode(errors='replace').replace('\0', ' ').split()
    except OSError:
        return '?'
    named = [a.split('=', 1)[1] for a in arguments if a.startswith('--type=') or a.startswith('--utility-sub-type=')]
    return ' '.join(named) or 'browser'


def download_size(page):
    """What a served page downloads: every file but the scripts that carry files for a page
    opened from a file, which the zip holds too."""
    stored = packed = 0
    carried = set(page_files(page)['carried'].values())
    for name in sorted(set(os.listdir(page)) - carried):
        with open(os.path.join(page, name), 'rb') as file:
            data = file.read()
        stored += len(data)
        packed += len(gzip.compress(data, 9))
        print('  %-40s %9d bytes, %9d compressed' % (name, len(data), len(gzip.compress(data, 9))))
    print('download: %d bytes (%.2f MB), %d compressed (%.2f MB)' % (stored, stored / 1e6, packed, packed / 1e6))


def share_while(driver, seconds, act):
    """The share of one core that the browser's processes take while act(elapsed) runs
    for that many seconds; prints the biggest processes."""
    processes = descendants(driver.service.process.pid)
    cpu_start, real_start = cpu_seconds(processes), time.monotonic()
    while time.monotonic() - real_start < seconds:
        act(time.monotonic() - real_start)
    cpu_end, elapsed = cpu_seconds(processes), time.monotonic() - real_start
    used = {pid: cpu_end[pid] - cpu_start.get(pid, 0) for pid in cpu_end}
    share = 100 * sum(used.values()) / elapsed
    print('  %.0f s, %d processes: %.1f%% of one core' % (elapsed, len(processes), share))
    for pid in sorted(used, key=used.get, reverse=True)[:4]:
        print('  %5.1f%%  %s' % (100 * used[pid] / elapsed, kind(pid)))
    return share


def fly(build, seconds):
    frames = runway_frames()
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        play_to_the_runway(driver, url, frames)
        turns = [0]

        def play(_):
            key(driver, 'Enter' if turns[0] % 2 else ('ArrowUp' if turns[0] % 3 else 'ArrowDown'), pause=0.75)
            turns[0] += 1
        print('the page flying:')
        return share_while(driver, seconds, play)
    finally:
        driver.quit()
        server.shutdown()


def jsdos_page(peer):
    """A static page of js-dos 8 from npm that runs the peer's DOS program at once."""
    directory = tempfile.mkdtemp(dir=page_driver.WORK)
    subprocess.run(['npm', 'install', '--prefix', directory, '--no-save', '--no-audit', '--no-fund', '--silent',
                    'js-dos@8'], check=True)
    page = os.path.join(directory, 'page')
    shutil.copytree(os.path.join(directory, 'node_modules', 'js-dos', 'dist'), page)
    program = os.path.join(directory, 'FRAME.COM')
    subprocess.run(['nasm', '-f', 'bin', '-o', program, os.path.join(peer, 'frame.asm')], check=True)
    with open(os.path.join(peer, 'dosbox.conf')) as conf:
        settings = conf.read().replace('\nframe.com', '\nFRAME.COM')
    with zipfile.ZipFile(os.path.join(page, 'frame.jsdos'), 'w') as bundle:
        bundle.writestr('.jsdos/dosbox.conf', settings)
        bundle.write(program, 'FRAME.COM')
    with open(os.path.join(page, 'index.html'), 'w') as html:
        html.write('<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="stylesheet" href="js-dos.css">'
                   '<script src="js-dos.js"></script></head><body style="margin:0">'
                   '<div id="dos" style="width:100vw;height:100vh"></div><script>'
                   "Dos(document.getElementById('dos'), {url: 'frame.jsdos', pathPrefix: 'emulators/', "
                   'autoStart: true, kiosk: true, noNetworking: true});</script></body></html>')
    return page


def run_jsdos(peer, seconds):
    server, url = serve(jsdos_page(peer))
    driver = browser(1024, 768)
    try:
        driver.get(url)
        time.sleep(5)  # the emulator loads, starts the program and its cycles settle
        driver.find_element(By.ID, 'dos').click()  # the sound may start, as on the page
        time.sleep(2)
        print('js-dos running the same frame loop:')
        return share_while(driver, seconds, lambda _: time.sleep(0.5))
    finally:
        driver.quit()
        server.shutdown()


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    peer = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                                                               'shared', 'peer')
    configure('bench', os.path.join(build, 'web'), build, os.path.join(build, 'host/headless/headless_screen'),
              os.path.join(build, 'tests/sdl/compare_screen'), os.path.join(build, 'tests/sdl/measure_tone'),
              os.path.join(build, '..', 'tests/sdl/plane_row.sh'))
    try:
        download_size(page_driver.PAGE)
        page = fly(build, seconds)
        if not os.path.exists(os.path.join(peer, 'frame.asm')) or not shutil.which('npm') or not shutil.which('nasm'):
            print('no js-dos comparison: needs %s/frame.asm, npm and nasm' % peer)
            return
        jsdos = run_jsdos(peer, seconds)
        print('the page takes %.2f of js-dos\'s share (%.1f%% and %.1f%% of one core)' % (page / jsdos, page, jsdos))
    finally:
        clean_up()


if __name__ == '__main__':
    main()
