// page.js -- the page around the game: its loading with a progress bar, the
// picture scaled sharply into the window, the full screen, the keyboard's
// focus, the save slot's download and upload, and the page's sentences.
// window.Ruvo tells the page's state to whoever drives it.
'use strict';
(function() {
    var PICTURE_W = 640, PICTURE_H = 480;
    var SERVE_HINT = 'Ruvo must be served over http, not opened as a file: in its folder run ' +
        '"python3 -m http.server 8000", then open http://localhost:8000/ (any static web server will do).';
    var canvas = document.getElementById('screen');
    var clickToPlay = document.getElementById('click-to-play');
    var loading = document.getElementById('loading');
    var message = document.getElementById('message');

    var Ruvo = window.Ruvo = {
        state: 'loading', progress: 0, frames: 0, ticks: 0, firstFrameMs: null, audio: null,
        underruns: 0, saved: 0
    };

    function say(text, link) {
        message.textContent = text;
        if (link) {
            var a = document.createElement('a');
            a.id = link.id;
            a.href = link.href;
            a.textContent = link.text;
            message.append(' ', a);
        }
        message.hidden = false;
    }

    // A sentence said during play goes away when clicked.
    message.addEventListener('click', function(e) {
        if (Ruvo.state == 'running' && e.target == message)
            message.hidden = true;
    });

    function fail(text) {
        if (Ruvo.state == 'error')
            return;
        Ruvo.state = 'error';
        loading.hidden = true;
        clickToPlay.hidden = true;
        document.body.classList.add('over');
        say(text);
    }

    // --- the picture: blown up by whole pixels, then blended only at the
    // seams to the largest 4:3 box of the window, in the screen's own pixels.
    var picture = document.createElement('canvas');
    picture.width = PICTURE_W;
    picture.height = PICTURE_H;
    var pictureContext = picture.getContext('2d', {willReadFrequently: true});
    var pictureData = pictureContext.createImageData(PICTURE_W, PICTURE_H);
    var blocks = document.createElement('canvas');
    var blocksContext = blocks.getContext('2d');
    var screenContext = canvas.getContext('2d', {alpha: false});

    function draw() {
        blocksContext.imageSmoothingEnabled = false;
        blocksContext.drawImage(picture, 0, 0, blocks.width, blocks.height);
        screenContext.imageSmoothingEnabled = true;
        screenContext.imageSmoothingQuality = 'low';
        screenContext.drawImage(blocks, 0, 0, canvas.width, canvas.height);
    }

    function place() {
        var ratio = window.devicePixelRatio || 1;
        var w = Math.floor(window.innerWidth * ratio), h = Math.floor(window.innerHeight * ratio);
        var boxW = Math.max(4, Math.min(w, Math.floor(h * PICTURE_W / PICTURE_H)));
        boxW -= boxW % 4;
        var boxH = boxW * PICTURE_H / PICTURE_W;
        var whole = Math.max(1, Math.floor(boxW / PICTURE_W));
        canvas.width = boxW;
        canvas.height = boxH;
        canvas.style.width = boxW / ratio + 'px';
        canvas.style.height = boxH / ratio + 'px';
        blocks.width = PICTURE_W * whole;
        blocks.height = PICTURE_H * whole;
        draw();
        placeTools();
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

    Ruvo.show = function(bytes, w, h, ticks) {
        pictureData.data.set(bytes);
        pictureContext.putImageData(pictureData, 0, 0);
        draw();
        Ruvo.frames++;
        Ruvo.ticks = ticks;
        if (Ruvo.firstFrameMs === null)
            Ruvo.firstFrameMs = performance.now();
    };

    // The game's picture as last presented, 640x480 RGBA.
    Ruvo.grab = function() {
        return pictureContext.getImageData(0, 0, PICTURE_W, PICTURE_H).data;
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

    document.getElementById('download-save').addEventListener('click', function() {
        var bytes = Ruvo.readSlot ? Ruvo.readSlot() : null;
        if (!bytes) {
            say('There is no saved game yet: choose SAVE GAME in the game\'s menu first.');
        } else {
            var a = document.createElement('a');
            a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
            a.download = 'savegame';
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
            say('The save slot can take a file once the game has started.');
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
                ': choose LOAD GAME in the game\'s menu to play on.');
        }).catch(function(e) {
            if (e instanceof NotASlot)
                say(file.name + ' is not a saved game of Ruvo, or it is damaged: the save slot ' +
                    'keeps the game it held.');
            else
                say('The save slot could not take ' + file.name + ' (' + e + ').');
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
            say('Ruvo stopped. ' + errorLine, again);
        else
            say('You have left Ruvo.', again);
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
