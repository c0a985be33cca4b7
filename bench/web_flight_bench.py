#!/usr/bin/python3
"""Flies the game in the web page, in headless Chromium, and reports what it costs: the
share of one core that all of the browser's processes take while the plane flies, and the
size of what the page downloads (as stored, and compressed as a server may send it).

    bench/web_flight_bench.py BUILD_DIRECTORY [SECONDS]

The game is played by a script: ESC at the intro's first verse, the name ANNA, level 1, no
joystick, the first passenger's box closed, then ENTER and an arrow in turn every three
quarters of a second, as the window's flight benchmark plays.
"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_driver  # noqa: E402
from page_driver import (FORM_KEYS, WHOLE, browser, clean_up, configure, headless_frame, key, keys, page_copy,  # noqa: E402
                         serve, start, wait_for_picture)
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
    stored = packed = 0
    for name in sorted(os.listdir(page)):
        with open(os.path.join(page, name), 'rb') as file:
            data = file.read()
        stored += len(data)
        packed += len(gzip.compress(data, 9))
        print('  %-22s %9d bytes, %9d compressed' % (name, len(data), len(gzip.compress(data, 9))))
    print('download: %d bytes (%.2f MB), %d compressed (%.2f MB)' % (stored, stored / 1e6, packed, packed / 1e6))


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    configure('bench', os.path.join(build, 'web'), build, os.path.join(build, 'host/headless/headless_screen'),
              os.path.join(build, 'tests/sdl/compare_screen'), os.path.join(build, 'tests/sdl/measure_tone'),
              os.path.join(build, '..', 'tests/sdl/plane_row.sh'))
    download_size(page_driver.PAGE)
    verse = headless_frame('verse', 'intro', 40)
    form = headless_frame('form', 'game', 7)
    box = headless_frame('box', 'game', 24, *FORM_KEYS)
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        start(driver, url)
        driver.find_element(By.ID, 'start').click()
        wait_for_picture(driver, verse, WHOLE, 60, 'the first verse screen')
        key(driver, 'Escape')
        wait_for_picture(driver, form, WHOLE, 15, 'the entry form')
        keys(driver, 'a', 'n', 'n', 'a', 'Enter', '1', 'Enter', 'n', 'Enter')
        wait_for_picture(driver, box, (170, 2, 318, 94), 30, 'the first passenger\'s message box')
        key(driver, 'Enter')
        processes = descendants(driver.service.process.pid)
        cpu_start, real_start = cpu_seconds(processes), time.monotonic()
        turn = 0
        while time.monotonic() - real_start < seconds:
            key(driver, 'Enter' if turn % 2 else ('ArrowUp' if turn % 3 else 'ArrowDown'), pause=0.75)
            turn += 1
        cpu_end, elapsed = cpu_seconds(processes), time.monotonic() - real_start
        used = {pid: cpu_end[pid] - cpu_start.get(pid, 0) for pid in cpu_end}
        print('flying %.0f s: the browser\'s %d processes used %.1f%% of one core' % (
            elapsed, len(processes), 100 * sum(used.values()) / elapsed))
        for pid in sorted(used, key=used.get, reverse=True)[:5]:
            print('  %5.1f%%  %s' % (100 * used[pid] / elapsed, kind(pid)))
    finally:
        driver.quit()
        server.shutdown()
        clean_up()


if __name__ == '__main__':
    main()
