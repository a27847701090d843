// Node has no local storage: the browser build's save file gets one kept in memory for
// the life of the test program, as a page's lasts across the stores it opens.
if (typeof globalThis.localStorage === 'undefined') {
  var chamberItems = new Map();
  globalThis.localStorage = {
    getItem: function(key) { return chamberItems.has(key) ? chamberItems.get(key) : null; },
    setItem: function(key, value) { chamberItems.set(key, String(value)); },
    removeItem: function(key) { chamberItems.delete(key); }
  };
}
