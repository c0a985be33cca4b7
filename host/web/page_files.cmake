# The files the page is made of, beside its service worker: what the service worker keeps
# for playing without a network, and with it what the page's zip holds.
set(SUNNY_JET_PAGE_FILES index.html page.js page.css sunny_jet.js sunny_jet.wasm KPX_AIRD.DB manifest.webmanifest
                         icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png start.png)
