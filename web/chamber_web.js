// The page's side of the browser backends, linked with --js-library: Web Audio fed by
// the C++ mixer, the safe area read from CSS, vibration, the page's status and message
// lines. Only what the HTML5 event API does not already give.
mergeInto(LibraryManager.library, {
  // Audio: the context may only start from a user gesture, so it is made (or resumed)
  // on the first touch or click anywhere on the page. Each block the browser asks for
  // is mixed by C++ into the wasm heap and copied out to the left and right speakers.
  // peak: the loudest sample played so far; spread: the widest gap between the two
  // channels so far (sounds are placed across the screen); both for the page's tools
  // and tests.
  $chamberAudio: {context: null, node: null, peak: 0, spread: 0},

  chamber_web_audio_start__deps: ['$chamberAudio'],
  chamber_web_audio_start: function(sampleRate, blockFrames, mix, user) {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return 0;
    var start = function() {
      if (chamberAudio.context) {
        if (chamberAudio.context.state === 'suspended') chamberAudio.context.resume();
        return;
      }
      var context;
      try {
        context = new AudioContextType({sampleRate: sampleRate});
      } catch (e) {
        return;  // no sound; the game plays on silently
      }
      // A script node runs on the page's thread, where the mixer lives.
      var node = context.createScriptProcessor(blockFrames, 0, 2);
      node.onaudioprocess = function(event) {
        var out = event.outputBuffer;
        var frames = out.length;
        var ptr = {{{ makeDynCall('iii', 'mix') }}}(user, frames);
        var left = out.getChannelData(0), right = out.getChannelData(1);
        if (!ptr) {
          left.fill(0);
          right.fill(0);
          return;
        }
        var base = ptr >> 2, peak = chamberAudio.peak, spread = chamberAudio.spread;
        for (var i = 0; i < frames; ++i) {
          var l = HEAPF32[base + 2 * i], r = HEAPF32[base + 2 * i + 1];
          left[i] = l;
          right[i] = r;
          peak = Math.max(peak, l < 0 ? -l : l, r < 0 ? -r : r);
          spread = Math.max(spread, l > r ? l - r : r - l);
        }
        chamberAudio.peak = peak;
        chamberAudio.spread = spread;
      };
      node.connect(context.destination);
      chamberAudio.context = context;
      chamberAudio.node = node;
      Module['chamberAudio'] = chamberAudio;
      if (context.state === 'suspended') context.resume();
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) {
      window.addEventListener(type, start, {capture: true, passive: true});
    });
    return 1;
  },

  chamber_web_audio_running__deps: ['$chamberAudio'],
  chamber_web_audio_running: function() {
    return chamberAudio.context && chamberAudio.context.state === 'running' ? 1 : 0;
  },

  // The safe area: a fixed probe padded by env(safe-area-inset-*) gives the insets of the
  // viewport in CSS pixels; what of them falls on the canvas is written to out[0..3]
  // as left, top, right, bottom insets of the canvas in its own CSS pixels.
  chamber_web_safe_insets: function(out) {
    var canvas = document.getElementById('canvas');
    var probe = document.getElementById('safe-area-probe');
    if (!canvas || !probe) return 0;
    var style = getComputedStyle(probe);
    var insetLeft = parseFloat(style.paddingLeft) || 0;
    var insetTop = parseFloat(style.paddingTop) || 0;
    var insetRight = parseFloat(style.paddingRight) || 0;
    var insetBottom = parseFloat(style.paddingBottom) || 0;
    var rect = canvas.getBoundingClientRect();
    var viewWidth = document.documentElement.clientWidth;
    var viewHeight = document.documentElement.clientHeight;
    var clamp = function(v) { return v > 0 ? v : 0; };
    var base = out >> 3;
    HEAPF64[base] = clamp(insetLeft - rect.left);
    HEAPF64[base + 1] = clamp(insetTop - rect.top);
    HEAPF64[base + 2] = clamp(rect.right - (viewWidth - insetRight));
    HEAPF64[base + 3] = clamp(rect.bottom - (viewHeight - insetBottom));
    return 1;
  },

  // Vibration where the browser has it; pulses in milliseconds (on, off, on ...).
  chamber_web_vibrate: function(pulses, count) {
    if (!navigator.vibrate) return 0;
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(pulses >> 2) + i]);
    try {
      return navigator.vibrate(pattern) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // The name of what draws WebGL on this page (the unmasked renderer where the browser
  // gives it), from a throwaway context, into out (size bytes); 0 when none is known.
  chamber_web_renderer_name: function(out, size) {
    var name = '';
    try {
      var gl = document.createElement('canvas').getContext('webgl2');
      if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
    } catch (e) {
      name = '';
    }
    stringToUTF8(name, out, size);
    return name.length > 0 ? 1 : 0;
  },

  // Tells the page the game is drawing (the loading screen goes) or why it cannot.
  chamber_web_report: function(kind, text) {
    if (Module['chamberReport']) Module['chamberReport'](UTF8ToString(kind), UTF8ToString(text));
  },

  // A line the player must read (see WebMessageLine), for the page's message line.
  chamber_web_message: function(text) {
    if (Module['chamberMessage']) Module['chamberMessage'](UTF8ToString(text));
  },
});
