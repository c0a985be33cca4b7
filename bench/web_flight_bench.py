#!/usr/bin/python3
"""Flies the game in the web page, in headless Chromium, and reports what it costs: the
share of one core that all of the browser's processes take while the plane flies, each
process's share, the share without the GPU process, the wake-ups a second of the busiest
threads, and the size of what the page downloads (as stored, and compressed as a server
may send it). Then, in the same run and the same browser, js-dos 8 (from npm) running a
DOS program of the game's frame loop (PEER_DIRECTORY/frame.asm with its dosbox.conf, built
with nasm) for as long, and the ratios of the two shares; PAIRS pairs in turn, and the
medians of their ratios.

    bench/web_flight_bench.py BUILD_DIRECTORY [SECONDS [PEER_DIRECTORY [PAIRS]]]

The peer folder is ../shared/peer beside the repository unless given; without it, or
without npm or nasm, only the page is measured. The game is played by a script: ESC at
the intro's first verse, the name ANNA, level 1, no joystick, the first passenger's box
closed, then ENTER and an arrow in turn every three quarters of a second, as the window's
flight benchmark plays.
"""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_driver  # noqa: E402
from page_driver import (browser, clean_up, configure, descendants, key, page_copy, page_files, play_to_the_runway,  # noqa: E402
                         runway_frames, serve, thread_switches)
from selenium.webdriver.common.by import By  # noqa: E402

TICKS = os.sysconf('SC_CLK_TCK')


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
    """The shares of one core that the browser's processes take while act(elapsed) runs
    for that many seconds, all of them and all but the GPU process; prints each process's
    share and the threads that woke most often."""
    processes = descendants(driver.service.process.pid)
    cpu_start, switches_start, real_start = cpu_seconds(processes), thread_switches(processes), time.monotonic()
    while time.monotonic() - real_start < seconds:
        act(time.monotonic() - real_start)
    cpu_end, switches_end, elapsed = cpu_seconds(processes), thread_switches(processes), time.monotonic() - real_start
    used = {pid: cpu_end[pid] - cpu_start.get(pid, 0) for pid in cpu_end}
    share = 100 * sum(used.values()) / elapsed
    without_gpu = 100 * sum(used[pid] for pid in used if kind(pid) != 'gpu-process') / elapsed
    print('  %.0f s, %d processes: %.2f%% of one core, %.2f%% without the GPU process' %
          (elapsed, len(processes), share, without_gpu))
    for pid in sorted(used, key=used.get, reverse=True):
        if used[pid] > 0:
            print('  %6.2f%%  %s' % (100 * used[pid] / elapsed, kind(pid)))
    woken = {task: (name, (switches_end[task][1] - count) / elapsed) for task, (name, count) in switches_start.items()
             if task in switches_end}
    for task in sorted(woken, key=lambda t: woken[t][1], reverse=True)[:8]:
        print('  %6.0f wake-ups a second  %s (%s)' % (woken[task][1], woken[task][0], kind(task[0])))
    return share, without_gpu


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


def run_jsdos(page, seconds):
    server, url = serve(page)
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
    pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    configure('bench', os.path.join(build, 'web'), build, os.path.join(build, 'host/headless/headless_screen'),
              os.path.join(build, 'tests/sdl/compare_screen'), os.path.join(build, 'tests/sdl/measure_tone'),
              os.path.join(build, '..', 'tests/sdl/plane_row.sh'))
    try:
        download_size(page_driver.PAGE)
        if not os.path.exists(os.path.join(peer, 'frame.asm')) or not shutil.which('npm') or not shutil.which('nasm'):
            fly(build, seconds)
            print('no js-dos comparison: needs %s/frame.asm, npm and nasm' % peer)
            return
        jsdos_files = jsdos_page(peer)
        ratios, ratios_without_gpu = [], []
        for pair in range(pairs):
            print('pair %d:' % (pair + 1))
            page, page_without_gpu = fly(build, seconds)
            jsdos, jsdos_without_gpu = run_jsdos(jsdos_files, seconds)
            ratios.append(page / jsdos)
            ratios_without_gpu.append(page_without_gpu / jsdos_without_gpu)
            print('  the page takes %.3f of js-dos\'s share, %.3f without the GPU processes' % (ratios[-1], ratios_without_gpu[-1]))
        for what, found in (('', ratios), (' without the GPU processes', ratios_without_gpu)):
            print('the page takes %.3f of js-dos\'s share%s (median of %s)' %
                  (statistics.median(found), what, ', '.join('%.3f' % r for r in sorted(found))))
    finally:
        clean_up()


if __name__ == '__main__':
    main()
