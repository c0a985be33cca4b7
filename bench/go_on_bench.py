#!/usr/bin/python3
"""How long "Go on flying" takes after a long flight, on the page in headless Chromium:
a journal of MINUTES minutes of play (the intro ended at its first verse, then a game, as
tests/game/game_journal writes it) kept in the page's storage, from the click on "Go on
flying" to the canvas showing the picture of the journal's end (a Pause pressed as the
machine starts holds it there); and the headless host's replay of the same journal.

    bench/go_on_bench.py BUILD_DIRECTORY [MINUTES]     (30 unless given)
"""
import base64
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_driver  # noqa: E402
from page_driver import WHOLE, browser, clean_up, configure, page_copy, serve, start, wait_for_picture  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

def main(build, minutes='30'):
    build = os.path.abspath(build)
    tools = dict(headless_screen=os.path.join(build, 'host', 'headless', 'headless_screen'),
                 compare_screen=os.path.join(build, 'tests', 'sdl', 'compare_screen'))
    configure('go_on_bench', os.path.join(build, 'web'), build, tools['headless_screen'], tools['compare_screen'], None, None)
    journal = os.path.join(page_driver.WORK, 'flight.journal')
    subprocess.run([os.path.join(build, 'tests', 'game', 'game_journal'), journal, str(int(minutes) * 60), '--with-intro'],
                   check=True)
    frames = os.path.join(page_driver.WORK, 'frames')
    replayed = subprocess.run([os.path.join(build, 'host', 'headless', 'headless_replay'), journal],
                              cwd=build, check=True, capture_output=True, text=True).stdout.strip()
    subprocess.run([os.path.join(build, 'host', 'headless', 'headless_replay'), journal, '--frames', frames],
                   cwd=build, check=True, stdout=subprocess.DEVNULL)
    with open(journal, 'rb') as bytes_in:
        kept = base64.b64encode(bytes_in.read()).decode()
    print('journal of %s minutes: %d bytes; headless: %s' % (minutes, os.path.getsize(journal), replayed))
    server, url = serve(page_copy())
    driver = browser(1024, 768)
    try:
        driver.get(url)
        driver.execute_script('window.localStorage.setItem("sunny-jet journal", arguments[0])', kept)
        start(driver, url)
        page_driver.pause_as_it_starts(driver)
        clicked = time.monotonic()
        driver.find_element(By.ID, 'go-on').click()
        wait_for_picture(driver, os.path.join(frames, 'end.png'), WHOLE, 300, 'the picture at the journal\'s end')
        print('page: "Go on flying" to the picture where it was left: %.1f s' % (time.monotonic() - clicked))
    finally:
        driver.quit()
        server.shutdown()
        clean_up()


if __name__ == '__main__':
    main(*sys.argv[1:])
