// page.js -- the page around the game: its loading with a progress bar, the
// picture scaled sharply into the window, the full screen, the keyboard's
// focus, the save slot's download and upload, and the page's sentences, kept
// off the picture's droid and panel. window.Ruvo tells the page's state to
// whoever drives it.
'use strict';
(function() {
    var PICTURE_W = 640, PICTURE_H = 480;
    var SERVE_HINT = 'Ruvo must be served over http, not opened as a file: in its folder run ' +
        '"python3 -m http.server 8000", then open http://localhost:8000/ (any static web server will do).';
    // What the page may never cover, in picture pixels: the droid's cell at
    // the centre, and the status panel's pockets and fuel along the bottom.
    var KEEP_CLEAR = {droid: {x: 270, y: 150, width: 100, height: 120}, panel: {x: 0, y: 365, width: 640, height: 115}};
    var canvas = document.getElementById('screen');
    var clickToPlay = document.getElementById('click-to-play');
    var loading = document.getElementById('loading');
    var message = document.getElementById('message');

    var Ruvo = window.Ruvo = {
        state: 'loading', progress: 0, frames: 0, ticks: 0, firstFrameMs: null, audio: null,
        underruns: 0, saved: 0,
        // A screen that only fingers point at: its layout is the touch
        // screen's from the start, not from the first touch.
        touchOnly: matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches
    };
    if (Ruvo.touchOnly) {
        document.body.classList.add('touch-only');
        clickToPlay.textContent = 'Tap to play';
    }

    // --- the page's sentences. One said during the game can be closed, goes
    // by itself once read, and stands in the black around the picture where
    // it fits, else in a bar over the picture's top, above the droid's cell.
    var SAY_MARGIN = 6;        // CSS px around a sentence
    var SAY_MIN_WIDTH = 160;   // CSS px: narrower black is no place to read
    var SAY_MAX_WIDTH = 560;   // CSS px: a line the eye follows
    var SAY_MS = 5000, SAY_MS_PER_LETTER = 60; // how long a sentence stands
    var SAY_READ_MS = 1500;    // before the game going on takes it away
    var sentence = {timer: 0, since: 0, untilPlay: false};

    // Says text on the page. options: link ({id, href, text}) after it;
    // lasting, for the page's last word, which stays; untilPlay, for a
    // sentence that the game going on (a key, a move) makes old.
    function say(text, options) {
        options = options || {};
        message.textContent = text;
        if (options.link) {
            var a = document.createElement('a');
            a.id = options.link.id;
            a.href = options.link.href;
            a.textContent = options.link.text;
            message.append(' ', a);
        }
        clearTimeout(sentence.timer);
        sentence.since = performance.now();
        sentence.untilPlay = !!options.untilPlay;
        message.classList.toggle('closable', !options.lasting);
        if (!options.lasting) {
            var close = document.createElement('button');
            close.type = 'button';
            close.tabIndex = -1;
            close.className = 'message-close';
            close.title = 'Close';
            close.textContent = '\u00d7';
            message.append(close);
            sentence.timer = setTimeout(unsay, SAY_MS + SAY_MS_PER_LETTER * text.length);
        }
        message.hidden = false;
        placeSentence();
    }
    Ruvo.say = say;

    function unsay() {
        if (message.classList.contains('closable'))
            message.hidden = true;
    }

    message.addEventListener('click', function(e) {
        if (e.target == message || e.target.classList.contains('message-close'))
            unsay();
    });

    window.addEventListener('keydown', function() {
        if (sentence.untilPlay && performance.now() - sentence.since >= SAY_READ_MS)
            unsay();
    }, true);

    function overlaps(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The bands of room, as wide as room, that none of blocks reaches into.
    function freeBands(room, blocks) {
        var bands = [], y = room.y, bottom = room.y + room.height;
        blocks.filter(function(b) { return b.width > 0 && overlaps(room, b); })
            .sort(function(a, b) { return a.y - b.y; })
            .forEach(function(b) {
                if (b.y > y)
                    bands.push({x: room.x, y: y, width: room.width, height: b.y - y});
                y = Math.max(y, b.y + b.height);
            });
        if (bottom > y)
            bands.push({x: room.x, y: y, width: room.width, height: bottom - y});
        return bands;
    }

    // Where a sentence may stand, best first: the black under, over, left
    // and right of the picture, and last the bar over its top.
    function sentenceRooms() {
        var pic = Ruvo.layout(), w = window.innerWidth, h = window.innerHeight;
        var bar = {x: pic.x, y: pic.y, width: pic.width, height: Ruvo.keepClear().droid.y - pic.y};
        return [{x: 0, y: pic.y + pic.height, width: w, height: h - pic.y - pic.height},
            {x: 0, y: 0, width: w, height: pic.y}, {x: 0, y: 0, width: pic.x, height: h},
            {x: pic.x + pic.width, y: 0, width: w - pic.x - pic.width, height: h}, bar];
    }

    // What a sentence must leave free besides the picture: the page's
    // buttons and the touch screen's controls.
    function sentenceBlocks() {
        var blocks = Array.prototype.map.call(document.querySelectorAll('#tools button'), function(b) {
            return b.getBoundingClientRect();
        });
        return blocks.concat(Ruvo.touchAreas ? Ruvo.touchAreas() : []);
    }

    function placeSentence() {
        var style = message.style;
        style.left = style.top = style.maxWidth = style.maxHeight = '';
        if (message.hidden || document.body.classList.contains('over'))
            return;
        var blocks = sentenceBlocks(), bands = [];
        sentenceRooms().forEach(function(room) {
            bands = bands.concat(freeBands(room, blocks).filter(function(b) {
                return b.width - 2 * SAY_MARGIN >= SAY_MIN_WIDTH;
            }));
        });
        for (var i = 0; i < bands.length; i++) {
            var band = bands[i];
            style.left = '0px';
            style.maxWidth = Math.min(SAY_MAX_WIDTH, band.width - 2 * SAY_MARGIN) + 'px';
            var last = i == bands.length - 1;
            if (last)
                style.maxHeight = Math.max(0, band.height - 2 * SAY_MARGIN) + 'px';
            if (last || message.offsetHeight + 2 * SAY_MARGIN <= band.height) {
                style.left = Math.round(band.x + (band.width - message.offsetWidth) / 2) + 'px';
                style.top = Math.round(band.y + SAY_MARGIN) + 'px';
                return;
            }
        }
        style.left = style.top = SAY_MARGIN + 'px'; // a window too small for any room
    }

    function fail(text) {
        if (Ruvo.state == 'error')
            return;
        Ruvo.state = 'error';
        loading.hidden = true;
        clickToPlay.hidden = true;
        document.body.classList.add('over');
        say(text, {lasting: true});
    }

    // --- the picture: blown up by whole pixels, then blended only at the
    // seams to the largest 4:3 box of the window, in the screen's own pixels.
    var picture = window.RuvoPicture(canvas);
    picture.replaced = function(fresh) {
        canvas = fresh;
        canvas.addEventListener('pointerdown', takeKeyboard);
        place();
    };
    Ruvo.picture = picture.kind;

    function place() {
        var ratio = window.devicePixelRatio || 1;
        var w = Math.floor(window.innerWidth * ratio), h = Math.floor(window.innerHeight * ratio);
        var boxW = Math.max(4, Math.min(w, Math.floor(h * PICTURE_W / PICTURE_H)));
        boxW -= boxW % 4;
        var boxH = boxW * PICTURE_H / PICTURE_W;
        canvas.width = boxW;
        canvas.height = boxH;
        canvas.style.width = boxW / ratio + 'px';
        canvas.style.height = boxH / ratio + 'px';
        picture.draw();
        placeTools();
        placeSentence();
        window.dispatchEvent(new Event('ruvo-layout'));
    }

    // The page's own buttons: stacked in the black right of the picture, in
    // a row under it, or folded in the corner where the picture fills the
    // window, so that they never lie over the picture's panel or droid.
    var TOOLS_MARGIN = 6;
    var tools = document.getElementById('tools');

    function toolsFit(layout, room) {
        tools.className = layout;
        var box = tools.getBoundingClientRect();
        return box.width + 2 * TOOLS_MARGIN <= room.width && box.height + 2 * TOOLS_MARGIN <= room.height;
    }

    function placeTools() {
        var pic = Ruvo.layout();
        var right = {width: window.innerWidth - pic.x - pic.width, height: window.innerHeight};
        var below = {width: window.innerWidth, height: window.innerHeight - pic.y - pic.height};
        tools.style.top = TOOLS_MARGIN + 'px';
        if (toolsFit('beside', right))
            return;
        if (toolsFit('under', below)) {
            tools.style.top = pic.y + pic.height + TOOLS_MARGIN + 'px';
            return;
        }
        tools.className = 'folded';
    }

    document.getElementById('tools-open').addEventListener('click', function() {
        tools.classList.toggle('open');
    });

    // Where the picture stands on the page, in CSS pixels.
    Ruvo.layout = function() {
        var box = canvas.getBoundingClientRect();
        return {x: box.x, y: box.y, width: box.width, height: box.height};
    };

    // The droid's cell and the panel on the page, in CSS pixels.
    Ruvo.keepClear = function() {
        var pic = Ruvo.layout(), scale = pic.height / PICTURE_H, clear = {};
        Object.keys(KEEP_CLEAR).forEach(function(part) {
            var r = KEEP_CLEAR[part];
            clear[part] = {x: pic.x + r.x * scale, y: pic.y + r.y * scale, width: r.width * scale, height: r.height * scale};
        });
        return clear;
    };

    // Rows of the game's picture, 5-6-5 words straight from its memory.
    Ruvo.paint = function(rows, first, count) {
        picture.paint(rows, first, count);
    };

    // The game has presented a frame at that count of the clock; returns
    // whether the page wants every row of the next one.
    Ruvo.show = function(ticks) {
        Ruvo.frames++;
        Ruvo.ticks = ticks;
        Ruvo.picture = picture.kind;
        if (Ruvo.firstFrameMs === null)
            Ruvo.firstFrameMs = performance.now();
        return picture.takeWholeWanted();
    };

    // The game's picture as last presented, 640x480 RGBA, or a promise of it.
    Ruvo.grab = function() {
        return picture.grab();
    };

    window.addEventListener('resize', place);
    document.addEventListener('fullscreenchange', place);
    new MutationObserver(place).observe(document.body, {attributes: true, attributeFilter: ['class']});
    place();

    // --- keys: F11 and Alt+Enter are the page's, the rest the game's.
    function isFullScreenKey(e) {
        return e.code == 'F11' || ((e.code == 'Enter' || e.code == 'NumpadEnter') && e.altKey);
    }

    function switchFullScreen() {
        if (document.fullscreenElement)
            document.exitFullscreen().catch(function() {});
        else if (document.documentElement.requestFullscreen)
            document.documentElement.requestFullscreen().catch(function() {});
    }

    window.addEventListener('keydown', function(e) {
        if (!isFullScreenKey(e))
            return;
        e.preventDefault();
        e.stopImmediatePropagation();
        if (!e.repeat)
            switchFullScreen();
    }, true);
    window.addEventListener('keyup', function(e) {
        if (isFullScreenKey(e))
            e.stopImmediatePropagation();
    }, true);

    function takeKeyboard() {
        window.focus();
        canvas.focus({preventScroll: true});
        showFocus();
    }

    function showFocus() {
        clickToPlay.hidden = Ruvo.state != 'running' || (document.hasFocus() && !document.hidden);
    }

    canvas.addEventListener('pointerdown', takeKeyboard);
    clickToPlay.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        takeKeyboard();
    });
    window.addEventListener('focus', showFocus);
    window.addEventListener('blur', showFocus);
    document.addEventListener('visibilitychange', showFocus);
    setInterval(showFocus, 250);

    // --- the music: the speaker button presses the game's own key for it,
    // and shows what the game says it does. Without a sound device there is
    // nothing to turn on.
    var MUSIC_KEY = {code: 'KeyS', key: 's'};
    var music = document.getElementById('music');
    var noSound = /[?&]nosound\b/.test(location.search);
    music.hidden = noSound;

    music.addEventListener('click', function() {
        ['keydown', 'keyup'].forEach(function(type) {
            document.dispatchEvent(new KeyboardEvent(type, {code: MUSIC_KEY.code, key: MUSIC_KEY.key,
                bubbles: true, cancelable: true}));
        });
        takeKeyboard();
    });

    function showMusic() {
        var module = Ruvo.state == 'running' && window.Module;
        if (noSound || !module || !module._RuvoMusicOn)
            return;
        var on = !!module._RuvoMusicOn();
        if (music.getAttribute('aria-pressed') == String(on))
            return;
        music.setAttribute('aria-pressed', String(on));
        music.textContent = on ? '\u{1F50A} Music' : '\u{1F507} Music off';
    }
    setInterval(showMusic, 250);

    // --- storage and the slot's file.
    var storageRefused = false;
    Ruvo.refuseStorage = function(err) {
        if (!storageRefused)
            console.warn('storage refused:', err);
        storageRefused = true;
        say('This browser refuses to keep the game here (storage is blocked, or this is a ' +
            'private window): a saved game lasts only until the page is closed. Use ' +
            '"Download save" to keep it.');
    };

    // A download's name tells when it was taken, as ruvo-save-2026-12-18-1432.sav.
    function saveFileName(when) {
        function two(n) {
            return String(n).padStart(2, '0');
        }
        return 'ruvo-save-' + when.getFullYear() + '-' + two(when.getMonth() + 1) + '-' + two(when.getDate()) +
            '-' + two(when.getHours()) + two(when.getMinutes()) + '.sav';
    }

    document.getElementById('download-save').addEventListener('click', function() {
        var bytes = Ruvo.readSlot ? Ruvo.readSlot() : null;
        if (!bytes) {
            say('There is no saved game yet: choose SAVE GAME in the game\'s menu first.', {untilPlay: true});
        } else {
            var a = document.createElement('a');
            a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
            a.download = saveFileName(new Date());
            document.body.append(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
        }
        tools.classList.remove('open');
        takeKeyboard();
    });
    function NotASlot() {}
    var saveFile = document.getElementById('save-file');
    document.getElementById('load-save').addEventListener('click', function() {
        tools.classList.remove('open');
        saveFile.click();
    });
    saveFile.addEventListener('change', function() {
        var file = saveFile.files[0];
        saveFile.value = '';
        takeKeyboard();
        if (!file)
            return;
        if (Ruvo.state != 'running') {
            say('The save slot can take a file once the game has started.', {untilPlay: true});
            return;
        }
        file.arrayBuffer().then(function(buffer) {
            var bytes = new Uint8Array(buffer);
            if (!Ruvo.isSlot(bytes))
                throw new NotASlot();
            return Ruvo.writeSlot(bytes);
        }).then(function(bStored) {
            say('The save slot now holds ' + file.name +
                (bStored ? '' : ' until the page is closed (this browser refuses to keep it)') +
                ': choose LOAD GAME in the game\'s menu to play on.', {untilPlay: true});
        }).catch(function(e) {
            if (e instanceof NotASlot)
                say(file.name + ' is not a saved game of Ruvo, or it is damaged: the save slot ' +
                    'keeps the game it held.', {untilPlay: true});
            else
                say('The save slot could not take ' + file.name + ' (' + e + ').', {untilPlay: true});
        });
    });

    // --- loading the game.
    function showProgress(percent) {
        Ruvo.progress = percent;
        document.getElementById('loading-percent').textContent = percent + '%';
        document.getElementById('loading-done').style.width = percent + '%';
    }

    // The game has ended: after QUIT, or with the error line it printed last.
    Ruvo.end = function() {
        document.getElementById('stage').hidden = true;
        document.body.classList.add('over');
        var again = {id: 'play-again', href: location.href, text: 'Play again'};
        Ruvo.state = errorLine ? 'error' : 'ended';
        if (errorLine)
            say('Ruvo stopped. ' + errorLine, {link: again, lasting: true});
        else
            say('You have left Ruvo.', {link: again, lasting: true});
    };

    var errorLine = '';
    var switches = [];
    if (noSound)
        switches.push('-NOSOUND');
    window.Module = {
        canvas: canvas,
        arguments: switches,
        print: function(text) {
            console.log(text);
            if (/^Error: /.test(text.trim()))
                errorLine = text.trim();
        },
        printErr: function(text) { console.warn(text); },
        setStatus: function(text) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
            if (m && +m[2] > 0)
                showProgress(Math.min(99, Math.floor(100 * m[1] / m[2])));
        },
        onRuntimeInitialized: function() {
            showProgress(100);
            loading.hidden = true;
            Ruvo.state = 'running';
            takeKeyboard();
        },
        onAbort: function(what) {
            fail('Ruvo could not go on: ' + what + '. Reloading the page starts it again.');
        }
    };

    if (location.protocol == 'file:') {
        fail(SERVE_HINT);
        return;
    }
    if (typeof WebAssembly != 'object' || typeof WebAssembly.instantiate != 'function') {
        fail('This browser cannot run Ruvo: it has no WebAssembly. A recent Firefox, Chrome, ' +
            'Edge or Safari can.');
        return;
    }
    window.addEventListener('error', function(e) {
        fail('Ruvo could not be loaded: a part of the game did not download (' +
            (e.message || 'no reason given') + '). Check the connection and reload the page.');
    });
    var script = document.createElement('script');
    script.src = 'ruvo.js';
    script.onerror = function() {
        fail('Ruvo could not be loaded: ruvo.js did not download. Check the connection and reload the page.');
    };
    document.body.append(script);
    takeKeyboard();
})();
