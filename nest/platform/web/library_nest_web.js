// The page services of the web platform, linked into the program with --js-library: the Web
// Audio graph behind WebAudioBackend, the first-gesture hooks (audio unlock, motion permission,
// back gesture), the screen's rotation and keeping the settings folder in IndexedDB.

var LibraryNestWeb = {
  $NestAudio__deps: ['$FS'],
  $NestAudio: {
    ctx: null,
    unavailable: false,
    effectsBus: null,
    musicBus: null,
    effectsVolume: 1,
    musicVolume: 1,
    buffers: {},   // path -> Promise of an AudioBuffer, or of null for a file that cannot play
    effects: {},   // id -> effect
    effectsPaused: false,
    music: null,   // {path, loop, buffer, source, offset, startedAt, state: 'playing' | 'paused' | 'stopped'}

    // The context, made on first use; null (after one log line) where there is no Web Audio.
    context: function() {
      if (NestAudio.ctx || NestAudio.unavailable) return NestAudio.ctx;
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) throw new Error('this browser has no Web Audio');
        NestAudio.ctx = new Context();
        NestAudio.effectsBus = NestAudio.ctx.createGain();
        NestAudio.effectsBus.gain.value = NestAudio.effectsVolume;
        NestAudio.effectsBus.connect(NestAudio.ctx.destination);
        NestAudio.musicBus = NestAudio.ctx.createGain();
        NestAudio.musicBus.gain.value = NestAudio.musicVolume;
        NestAudio.musicBus.connect(NestAudio.ctx.destination);
      } catch (e) {
        NestAudio.unavailable = true;
        NestAudio.ctx = null;
        err('audio: no sound (' + (e && e.message ? e.message : e) + '); the game goes on silently');
      }
      return NestAudio.ctx;
    },

    // Browsers start a context suspended until the page is touched; resume it then, once.
    unlock: function() {
      var ctx = NestAudio.context();
      if (!ctx || ctx.state !== 'suspended') return;
      var report = function(why) {
        if (NestAudio.blockedReported) return;
        NestAudio.blockedReported = true;
        err('audio: the browser keeps sound blocked (' + why + '); the game goes on silently');
      };
      try {
        var p = ctx.resume();
        if (p && p.then) p.then(function() {
          if (ctx.state !== 'running') report('state ' + ctx.state);
        }, function(e) { report(e && e.message ? e.message : e); });
      } catch (e) { report(e && e.message ? e.message : e); }
    },

    load: function(path) {
      if (NestAudio.buffers[path]) return NestAudio.buffers[path];
      var ctx = NestAudio.context();
      var promise;
      if (!ctx) {
        promise = Promise.resolve(null);
      } else {
        promise = new Promise(function(resolve) {
          var bytes;
          try { bytes = FS.readFile(path); } catch (e) {
            err('audio: cannot read ' + path);
            resolve(null);
            return;
          }
          var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
          var done = false;
          var fail = function(e) {
            if (done) return;
            done = true;
            err('audio: cannot decode ' + path + ' (' + (e && e.message ? e.message : e) + ')');
            resolve(null);
          };
          try {
            var p = ctx.decodeAudioData(data, function(buffer) { done = true; resolve(buffer); }, fail);
            if (p && p.catch) p.catch(fail);
          } catch (e) { fail(e); }
        });
      }
      NestAudio.buffers[path] = promise;
      return promise;
    },

    // Where an effect or tune is in its buffer, in seconds of the buffer.
    position: function(item) {
      if (!item.source) return item.offset;
      return item.offset + (NestAudio.ctx.currentTime - item.startedAt) * item.rate;
    },

    startEffect: function(e) {
      var ctx = NestAudio.ctx;
      var duration = e.buffer.duration;
      var offset = e.offset;
      if (e.loop) offset = duration > 0 ? offset % duration : 0;
      else if (offset >= duration) { delete NestAudio.effects[e.id]; return; }
      var source = ctx.createBufferSource();
      source.buffer = e.buffer;
      source.loop = e.loop;
      source.playbackRate.value = e.rate;
      var gain = ctx.createGain();
      gain.gain.value = e.gain;
      source.connect(gain);
      var last = gain;
      if (e.pan !== 0 && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = e.pan;
        gain.connect(panner);
        last = panner;
      }
      last.connect(NestAudio.effectsBus);
      source.onended = function() {
        if (e.source === source && NestAudio.effects[e.id] === e) delete NestAudio.effects[e.id];
      };
      e.source = source;
      e.offset = offset;
      e.startedAt = ctx.currentTime;
      source.start(0, offset);
    },

    haltEffect: function(e) {
      if (!e.source) return;
      var source = e.source;
      e.offset = NestAudio.position(e);
      e.source = null;
      source.onended = null;
      try { source.stop(); } catch (x) {}
      source.disconnect();
    },

    startMusic: function(m) {
      var ctx = NestAudio.ctx;
      var duration = m.buffer.duration;
      var offset = m.loop ? (duration > 0 ? m.offset % duration : 0) : m.offset;
      if (offset >= duration) { m.state = 'stopped'; return; }
      var source = ctx.createBufferSource();
      source.buffer = m.buffer;
      source.loop = m.loop;
      source.connect(NestAudio.musicBus);
      source.onended = function() {
        if (m.source === source) { m.source = null; m.state = 'stopped'; }
      };
      m.source = source;
      m.offset = offset;
      m.startedAt = ctx.currentTime;
      source.start(0, offset);
    },

    haltMusic: function(m) {
      if (!m || !m.source) return;
      var source = m.source;
      m.offset = NestAudio.position(m);
      m.source = null;
      source.onended = null;
      try { source.stop(); } catch (x) {}
      source.disconnect();
    }
  },

  nest_audio_init__deps: ['$NestAudio'],
  nest_audio_init: function() {
    var ctx = NestAudio.context();
    if (!ctx) return;
    var events = ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    var unlock = function() {
      NestAudio.unlock();
      if (NestAudio.ctx && NestAudio.ctx.state === 'running')
        events.forEach(function(name) { window.removeEventListener(name, unlock, true); });
    };
    events.forEach(function(name) { window.addEventListener(name, unlock, true); });
  },

  nest_audio_play_music__deps: ['$NestAudio'],
  nest_audio_play_music: function(pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    NestAudio.haltMusic(NestAudio.music);
    var m = {path: path, loop: !!loop, buffer: null, source: null, offset: 0, startedAt: 0, rate: 1, state: 'playing'};
    NestAudio.music = m;
    NestAudio.load(path).then(function(buffer) {
      if (NestAudio.music !== m) return;
      if (!buffer) {
        if (NestAudio.ctx) m.state = 'stopped'; // a broken file; without sound the state is kept
        return;
      }
      m.buffer = buffer;
      if (m.state === 'playing') NestAudio.startMusic(m);
    });
  },

  nest_audio_stop_music__deps: ['$NestAudio'],
  nest_audio_stop_music: function() {
    NestAudio.haltMusic(NestAudio.music);
    NestAudio.music = null;
  },

  nest_audio_pause_music__deps: ['$NestAudio'],
  nest_audio_pause_music: function() {
    var m = NestAudio.music;
    if (!m || m.state !== 'playing') return;
    NestAudio.haltMusic(m);
    m.state = 'paused';
  },

  nest_audio_resume_music__deps: ['$NestAudio'],
  nest_audio_resume_music: function() {
    var m = NestAudio.music;
    if (!m || m.state !== 'paused') return;
    m.state = 'playing';
    if (m.buffer) NestAudio.startMusic(m);
  },

  nest_audio_is_music_playing__deps: ['$NestAudio'],
  nest_audio_is_music_playing: function() {
    return NestAudio.music && NestAudio.music.state === 'playing' ? 1 : 0;
  },

  nest_audio_set_music_volume__deps: ['$NestAudio'],
  nest_audio_set_music_volume: function(volume) {
    NestAudio.musicVolume = volume;
    if (NestAudio.musicBus) NestAudio.musicBus.gain.value = volume;
  },

  nest_audio_play_effect__deps: ['$NestAudio'],
  nest_audio_play_effect: function(id, pathPtr, loop, rate, pan, gain) {
    var path = UTF8ToString(pathPtr);
    if (!NestAudio.context()) return;
    var e = {id: id, loop: !!loop, rate: rate, pan: pan, gain: gain, buffer: null, source: null, offset: 0, startedAt: 0};
    NestAudio.effects[id] = e;
    NestAudio.load(path).then(function(buffer) {
      if (NestAudio.effects[id] !== e) return; // stopped while it was decoding
      if (!buffer) { delete NestAudio.effects[id]; return; }
      e.buffer = buffer;
      if (!NestAudio.effectsPaused) NestAudio.startEffect(e);
    });
  },

  nest_audio_stop_effect__deps: ['$NestAudio'],
  nest_audio_stop_effect: function(id) {
    var e = NestAudio.effects[id];
    if (!e) return;
    NestAudio.haltEffect(e);
    delete NestAudio.effects[id];
  },

  nest_audio_pause_all_effects__deps: ['$NestAudio'],
  nest_audio_pause_all_effects: function() {
    NestAudio.effectsPaused = true;
    for (var id in NestAudio.effects) NestAudio.haltEffect(NestAudio.effects[id]);
  },

  nest_audio_resume_all_effects__deps: ['$NestAudio'],
  nest_audio_resume_all_effects: function() {
    if (!NestAudio.effectsPaused) return;
    NestAudio.effectsPaused = false;
    for (var id in NestAudio.effects) {
      var e = NestAudio.effects[id];
      if (e.buffer && !e.source) NestAudio.startEffect(e);
    }
  },

  nest_audio_stop_all_effects__deps: ['$NestAudio'],
  nest_audio_stop_all_effects: function() {
    for (var id in NestAudio.effects) NestAudio.haltEffect(NestAudio.effects[id]);
    NestAudio.effects = {};
  },

  nest_audio_set_effects_volume__deps: ['$NestAudio'],
  nest_audio_set_effects_volume: function(volume) {
    NestAudio.effectsVolume = volume;
    if (NestAudio.effectsBus) NestAudio.effectsBus.gain.value = volume;
  },

  $NestPage: {
    backPresses: 0,
    hooked: false,
    pushed: false,      // the game's own history entry is on top
    questionOpen: false // the game asks whether to quit
  },

  nest_web_install_page_hooks__deps: ['$NestPage', 'nest_web_set_fullscreen'],
  nest_web_install_page_hooks: function() {
    if (NestPage.hooked) return;
    NestPage.hooked = true;
    var events = ['touchend', 'mouseup', 'keydown'];
    var first = function(event) {
      events.forEach(function(name) { window.removeEventListener(name, first, true); });
      // A touch device plays in full screen, held sideways where the browser lets a page say so.
      if (event.type === 'touchend') _nest_web_set_fullscreen(1);
      // iOS asks before it reports motion, and only from inside a tap.
      if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
        DeviceMotionEvent.requestPermission().then(function(answer) {
          if (answer !== 'granted') err('motion: permission ' + answer + '; the game goes on without tilting');
        }, function(e) {
          err('motion: permission refused (' + (e && e.message ? e.message : e) + '); the game goes on without tilting');
        });
      }
      // The back gesture takes this entry away and tells us, instead of leaving the game.
      // Browsers honour entries added after the page was touched only.
      // A back gesture while the game asks whether to quit lets the browser go back.
      try {
        history.pushState({babybloom: true}, '');
        NestPage.pushed = true;
        window.addEventListener('popstate', function() {
          NestPage.pushed = false;
          if (NestPage.questionOpen) {
            history.back();
            return;
          }
          NestPage.backPresses++;
          history.pushState({babybloom: true}, '');
          NestPage.pushed = true;
        });
      } catch (e) {}
    };
    events.forEach(function(name) { window.addEventListener(name, first, true); });
  },

  nest_web_set_quit_question_open__deps: ['$NestPage'],
  nest_web_set_quit_question_open: function(open) { NestPage.questionOpen = Module.nestQuitQuestionOpen = !!open; },

  // Leaving the game: back to the page it was opened from, if any; the page's goodbye screen
  // stays for when nothing is there to go back to, or the browser brings this page back.
  nest_web_leave__deps: ['$NestPage'],
  nest_web_leave: function() {
    if (Module.nestGoodbye) Module.nestGoodbye();
    var own = NestPage.pushed ? 2 : 1; // the entries of the game itself
    if (history.length > own) history.go(-own);
  },

  nest_web_take_back_presses__deps: ['$NestPage'],
  nest_web_take_back_presses: function() {
    var n = NestPage.backPresses;
    NestPage.backPresses = 0;
    return n;
  },

  $NestCanvasWatches: {},
  nest_web_watch_canvas_size__deps: ['$NestCanvasWatches'],
  nest_web_watch_canvas_size: function(selector, flag) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var mark = function() { HEAP32[flag >> 2] = 1; };
    var watch = {mark: mark, observer: null};
    window.addEventListener('resize', mark);
    if (typeof ResizeObserver !== 'undefined' && canvas) {
      watch.observer = new ResizeObserver(mark);
      // Device pixels see a change of the pixel ratio too, where the browser measures them.
      try { watch.observer.observe(canvas, {box: 'device-pixel-content-box'}); } catch (e) { watch.observer.observe(canvas); }
    }
    NestCanvasWatches[flag] = watch;
  },
  nest_web_unwatch_canvas_size__deps: ['$NestCanvasWatches'],
  nest_web_unwatch_canvas_size: function(flag) {
    var watch = NestCanvasWatches[flag];
    if (!watch) return;
    window.removeEventListener('resize', watch.mark);
    if (watch.observer) watch.observer.disconnect();
    delete NestCanvasWatches[flag];
  },

  nest_web_take_late_store__deps: ['$FS'],
  nest_web_take_late_store: function() {
    if (!Module.nestStoreArrivedLate) return 0;
    Module.nestStoreArrivedLate = false;
    return 1;
  },

  nest_web_is_fullscreen: function() {
    return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0;
  },

  // Inside a tap (or just after one) only, as browsers require.
  nest_web_set_fullscreen: function(on) {
    var root = document.documentElement;
    var failed = function(e) { err('screen: no full screen (' + (e && e.message ? e.message : e) + ')'); };
    try {
      if (on) {
        var request = root.requestFullscreen || root.webkitRequestFullscreen;
        if (!request) return;
        var p = request.call(root, { navigationUI: 'hide' });
        var lock = function() {
          if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
        };
        if (p && p.then) p.then(lock, failed); else lock();
      } else if (document.fullscreenElement || document.webkitFullscreenElement) {
        var exit = document.exitFullscreen || document.webkitExitFullscreen;
        var q = exit.call(document);
        if (q && q.catch) q.catch(failed);
      }
    } catch (e) { failed(e); }
  },

  nest_web_screen_angle: function() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    if (typeof window.orientation === 'number') return window.orientation;
    return 0;
  },

  $NestStore: {
    busy: false,
    again: false,
    reported: false
  },

  // One sync at a time; a request during a sync runs once more after it. Nothing is written
  // before the stored settings were read back (pre.js), so they are never replaced unread.
  nest_web_persist__deps: ['$NestStore', '$FS'],
  nest_web_persist: function() {
    if (Module.nestStore !== 'read') return;
    if (NestStore.busy) { NestStore.again = true; return; }
    NestStore.busy = true;
    FS.syncfs(false, function(e) {
      NestStore.busy = false;
      if (e) {
        if (!NestStore.reported) {
          NestStore.reported = true;
          err('settings: cannot keep them in the browser (' + (e && e.name ? e.name : e) + '); the game goes on without saving');
        }
      } else if (NestStore.reported) {
        NestStore.reported = false;
      }
      if (NestStore.again) { NestStore.again = false; _nest_web_persist(); }
    });
  }
};

mergeInto(LibraryManager.library, LibraryNestWeb);
