// Keeps the site usable offline after a first visit: every file fetched from the site is
// kept, and served from there when the network fails. The network comes first, so a new
// version of the site is seen as soon as it is served.
"use strict";

const CACHE = "puzzle-tools";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// The network's answer, with a copy kept; the kept copy when the network fails.
async function answer(event) {
  const request = event.request;
  try {
    const response = await fetch(request);
    if (response.ok) {
      const copy = response.clone();
      // A copy that cannot be kept (the page was left while it loaded) is no fault.
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)).catch(() => {}));
    }
    return response;
  } catch {
    return (await caches.match(request, {ignoreSearch: true})) || Response.error();
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
