// touch.js -- the on-screen controls of a touch screen, shown from the first
// touch: a d-pad whose arrow stays held while a finger stays on it, the
// game's actions, and taps on the picture. Each presses the key the keyboard
// would, through the same DOM key events.
'use strict';
(function() {
    var PICTURE_W = 640, PICTURE_H = 480;
    var MIN_BUTTON = 48, MAX_BUTTON = 72; // CSS px; a fingertip is about 48
    var BUTTONS_ACROSS_SCREEN = 6.5;      // a button's share of the screen's short side
    var LABEL_SHARE = 5.5;   // a label's letters by the button's size
    var THUMB_HEIGHT = 0.6;  // where beside the picture the groups stand, of the free height
    var GAP = 6, MARGIN = 8; // the d-pad's arrows touch only at their corners, without a gap
    var TAP_SLOP = 12;       // CSS px a finger may stray and still tap
    var DPAD_DEAD_ZONE = 0.15; // of the d-pad's width around its centre: no arrow
    var DPAD_REACH = 0.5;    // of the d-pad's width beyond its edge: still on it
    // What no control may hide, in picture pixels: the droid's cell at the
    // centre, and the status panel's pockets and fuel along the bottom.
    var KEEP_CLEAR = [{x: 270, y: 150, width: 100, height: 120}, {x: 0, y: 365, width: 640, height: 115}];
    var PANEL_TOP = 365;

    var KEYS = {
        up: {code: 'ArrowUp', key: 'ArrowUp'}, down: {code: 'ArrowDown', key: 'ArrowDown'},
        left: {code: 'ArrowLeft', key: 'ArrowLeft'}, right: {code: 'ArrowRight', key: 'ArrowRight'},
        use: {code: 'Enter', key: 'Enter'}, pickup: {code: 'Space', key: ' '},
        drop: {code: 'Backspace', key: 'Backspace'}, examine: {code: 'KeyX', key: 'x'},
        pocket: {code: 'Tab', key: 'Tab'}, map: {code: 'KeyM', key: 'm'}, grid: {code: 'KeyG', key: 'g'},
        menu: {code: 'Escape', key: 'Escape'},
        pocket1: {code: 'Digit1', key: '1'}, pocket2: {code: 'Digit2', key: '2'},
        pocket3: {code: 'Digit3', key: '3'}, pocket4: {code: 'Digit4', key: '4'},
        pocket5: {code: 'Digit5', key: '5'}
    };
    // The game's answer to a tap, by the library's scancode: Enter, Esc, M,
    // and the number keys of the pockets.
    var TAP_KEYS = {67: 'use', 59: 'menu', 13: 'map', 28: 'pocket1', 29: 'pocket2', 30: 'pocket3',
        31: 'pocket4', 32: 'pocket5'};
    // Column, row and label of each button: the d-pad's cross, and the actions
    // in two columns with USE at the bottom right, nearest the thumb.
    var ARROWS = {up: [1, 0, '\u25b2'], left: [0, 1, '\u25c0'], right: [2, 1, '\u25b6'], down: [1, 2, '\u25bc']};
    var ACTIONS = {menu: [0, 0, 'MENU'], map: [1, 0, 'MAP'], pocket: [0, 1, 'POCKET'],
        examine: [1, 1, 'EXAMINE'], drop: [0, 2, 'DROP'], pickup: [1, 2, 'PICK UP'], grid: [0, 3, 'GRID'],
        use: [1, 3, 'USE']};
    var DPAD_SIDE = 3, ACTION_COLUMNS = 2, ACTION_ROWS = 4;

    var Ruvo = window.Ruvo = window.Ruvo || {};
    var controls = null, dpad = null, actions = null;
    var fingers = {}; // by touch identifier: {kind: 'dpad'|'button'|'tap', ...}
    var held = {};    // by key name: how many fingers hold it

    function game() {
        return Ruvo.state == 'running' && window.Module ? window.Module : null;
    }

    function send(type, name) {
        var k = KEYS[name];
        document.dispatchEvent(new KeyboardEvent(type, {code: k.code, key: k.key, bubbles: true, cancelable: true}));
    }

    function hold(name) {
        held[name] = (held[name] || 0) + 1;
        if (held[name] == 1)
            send('keydown', name);
        showDown(name, true);
    }

    function release(name) {
        if (!held[name])
            return;
        held[name]--;
        if (held[name] == 0) {
            send('keyup', name);
            showDown(name, false);
        }
    }

    function press(name) {
        hold(name);
        release(name);
    }

    function showDown(name, down) {
        var button = controls && controls.querySelector('[data-key="' + name + '"]');
        if (button)
            button.classList.toggle('down', down);
    }

    function makeGroup(id, buttons, className) {
        var group = document.createElement('div');
        group.id = id;
        group.className = 'touch-group';
        Object.keys(buttons).forEach(function(name) {
            var button = document.createElement('div');
            button.className = 'touch-control ' + className;
            button.dataset.key = name;
            button.textContent = buttons[name][2];
            group.append(button);
        });
        controls.append(group);
        return group;
    }

    function build() {
        controls = document.createElement('div');
        controls.id = 'touch-controls';
        dpad = makeGroup('touch-dpad', ARROWS, 'touch-arrow');
        actions = makeGroup('touch-actions', ACTIONS, 'touch-button');
        document.body.append(controls);
    }

    // --- placement: beside the picture, under it, or over its edges.
    function clamp(v, low, high) {
        return Math.max(low, Math.min(high, v));
    }

    function gapOf(group) {
        return group == dpad ? 0 : GAP;
    }

    function placeGroup(group, buttons, size, x, y, over) {
        var gap = gapOf(group);
        group.classList.toggle('over', over);
        group.style.fontSize = Math.round(size / LABEL_SHARE) + 'px';
        group.style.left = Math.round(x) + 'px';
        group.style.top = Math.round(y) + 'px';
        Object.keys(buttons).forEach(function(name) {
            var b = buttons[name], span = b[3] || 1;
            var style = group.querySelector('[data-key="' + name + '"]').style;
            style.left = b[0] * (size + gap) + 'px';
            style.top = b[1] * (size + gap) + 'px';
            style.width = extent(span, size, gap) + 'px';
            style.height = size + 'px';
        });
        var across = group == dpad ? DPAD_SIDE : ACTION_COLUMNS, down = group == dpad ? DPAD_SIDE : ACTION_ROWS;
        group.style.width = extent(across, size, gap) + 'px';
        group.style.height = extent(down, size, gap) + 'px';
    }

    function extent(count, size, gap) {
        return count * size + (count - 1) * gap;
    }

    // The size that lets count buttons fit in room, or 0 when even the
    // smallest do not.
    function sizeFor(room, count, gap, wanted) {
        var size = Math.min(wanted, Math.floor((room - 2 * MARGIN - (count - 1) * gap) / count));
        return size >= MIN_BUTTON ? size : 0;
    }

    // The d-pad's side, and the actions' width and height, for a button size.
    function dpadSide(size) {
        return extent(DPAD_SIDE, size, 0);
    }

    function actionsWidth(size) {
        return extent(ACTION_COLUMNS, size, GAP);
    }

    function actionsHeight(size) {
        return extent(ACTION_ROWS, size, GAP);
    }

    // How far down the page's own buttons reach, at the top right or under
    // the picture.
    function toolsBottom() {
        var tools = document.getElementById('tools');
        return tools ? tools.getBoundingClientRect().bottom : 0;
    }

    function place() {
        if (!controls || !Ruvo.layout)
            return;
        var pic = Ruvo.layout(), tools = toolsBottom();
        var w = window.innerWidth, h = window.innerHeight;
        var wanted = clamp(Math.floor(Math.min(w, h) / BUTTONS_ACROSS_SCREEN), MIN_BUTTON, MAX_BUTTON);
        var left = pic.x, right = w - pic.x - pic.width, top = Math.max(pic.y + pic.height, tools), below = h - top;
        // Held upright: both groups under the picture, side by side.
        var size = Math.min(sizeFor(below, ACTION_ROWS, GAP, wanted),
            sizeFor(w - MARGIN - GAP, DPAD_SIDE + ACTION_COLUMNS, GAP, wanted));
        if (size) {
            placeGroup(dpad, ARROWS, size, MARGIN, top + (below - dpadSide(size)) / 2, false);
            placeGroup(actions, ACTIONS, size, w - MARGIN - actionsWidth(size),
                top + (below - actionsHeight(size)) / 2, false);
            return;
        }
        // Held sideways: each group in the black beside the picture, a little
        // below the middle where the thumbs rest.
        var dpadSize = sizeFor(left, DPAD_SIDE, 0, wanted);
        var actionSize = sizeFor(right, ACTION_COLUMNS, GAP, wanted);
        if (dpadSize && actionSize && actionsHeight(actionSize) + 2 * MARGIN + tools <= h) {
            placeGroup(dpad, ARROWS, dpadSize, (left - dpadSide(dpadSize)) / 2,
                Math.max(MARGIN, (h - dpadSide(dpadSize)) * THUMB_HEIGHT), false);
            placeGroup(actions, ACTIONS, actionSize, pic.x + pic.width + (right - actionsWidth(actionSize)) / 2,
                Math.max(MARGIN + tools, (h - actionsHeight(actionSize)) * THUMB_HEIGHT), false);
            return;
        }
        // No room: half transparent over the picture's edges, above the panel.
        var bottom = Math.min(h, pic.y + PANEL_TOP * pic.height / PICTURE_H) - MARGIN;
        var room = bottom - Math.max(0, pic.y, tools);
        dpadSize = clamp(Math.floor(room / DPAD_SIDE), MIN_BUTTON, wanted);
        actionSize = clamp(Math.floor((room - (ACTION_ROWS - 1) * GAP) / ACTION_ROWS), MIN_BUTTON, wanted);
        placeGroup(dpad, ARROWS, dpadSize, MARGIN, bottom - dpadSide(dpadSize), true);
        placeGroup(actions, ACTIONS, actionSize, w - MARGIN - actionsWidth(actionSize),
            bottom - actionsHeight(actionSize), true);
    }

    // The parts of the picture the controls must leave in view, in CSS px.
    Ruvo.touchKeepClear = function() {
        var pic = Ruvo.layout(), scale = pic.height / PICTURE_H;
        return KEEP_CLEAR.map(function(r) {
            return {x: pic.x + r.x * scale, y: pic.y + r.y * scale, width: r.width * scale, height: r.height * scale};
        });
    };

    function showControls() {
        if (controls)
            controls.hidden = Ruvo.state != 'running';
    }

    function activate() {
        build();
        document.body.classList.add('touch');
        place();
        showControls();
    }

    // --- fingers.
    function inside(box, x, y, reach) {
        return x >= box.left - reach && x < box.right + reach && y >= box.top - reach && y < box.bottom + reach;
    }

    // The arrow under a finger on the d-pad: the side of the centre it lies
    // towards, none near the centre or once it has slid off.
    function arrowAt(x, y) {
        var box = dpad.getBoundingClientRect();
        if (!inside(box, x, y, box.width * DPAD_REACH))
            return null;
        var dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
        if (Math.max(Math.abs(dx), Math.abs(dy)) < box.width * DPAD_DEAD_ZONE)
            return null;
        if (Math.abs(dx) > Math.abs(dy))
            return dx > 0 ? 'right' : 'left';
        return dy > 0 ? 'down' : 'up';
    }

    function steer(finger, touch) {
        var arrow = arrowAt(touch.clientX, touch.clientY);
        if (arrow == finger.arrow)
            return;
        if (finger.arrow)
            release(finger.arrow);
        finger.arrow = arrow;
        if (arrow)
            hold(arrow);
    }

    // The picture's column under x and row under y, each -1 off the picture.
    function pictureAt(pic, x, y) {
        var inside = x >= pic.x && x < pic.x + pic.width && y >= pic.y && y < pic.y + pic.height;
        return inside ? {x: Math.floor((x - pic.x) * PICTURE_W / pic.width), y: Math.floor((y - pic.y) * PICTURE_H / pic.height)}
            : {x: -1, y: -1};
    }

    // What a finger just put down touches; pic is where the picture stood
    // then, as the first touch moves it.
    function fingerFor(touch, pic) {
        var target = touch.target instanceof Element ? touch.target : null;
        if (target && dpad && dpad.contains(target))
            return {kind: 'dpad', arrow: null};
        var button = target && target.closest('.touch-button');
        if (button)
            return {kind: 'button', key: button.dataset.key};
        if (target && target.closest('#stage'))
            return {kind: 'tap', x: touch.clientX, y: touch.clientY, at: pictureAt(pic, touch.clientX, touch.clientY), moved: false};
        return null; // the page's own buttons and links keep their taps
    }

    function lift(finger, touch, ended) {
        if (finger.kind == 'dpad' && finger.arrow)
            release(finger.arrow);
        else if (finger.kind == 'button')
            release(finger.key);
        else if (finger.kind == 'tap' && ended && !finger.moved)
            tap(finger.at);
    }

    // A tap on the picture presses what the game says it stands for there.
    function tap(at) {
        var module = game();
        var key = at.y >= 0 && module && module._RuvoTapPicture && TAP_KEYS[module._RuvoTapPicture(at.x, at.y)];
        if (key)
            press(key);
    }

    function onTouchStart(e) {
        var pic = Ruvo.layout ? Ruvo.layout() : {x: 0, y: 0, width: 0, height: 0};
        var down = Array.prototype.map.call(e.changedTouches, function(touch) {
            return {touch: touch, finger: fingerFor(touch, pic)};
        });
        if (!controls)
            activate();
        var module = game();
        if (module && module._RuvoTouched)
            module._RuvoTouched(1);
        var ours = false;
        down.forEach(function(d) {
            var finger = d.finger, touch = d.touch;
            if (!finger)
                return;
            ours = true;
            fingers[touch.identifier] = finger;
            if (finger.kind == 'dpad')
                steer(finger, touch);
            else if (finger.kind == 'button')
                hold(finger.key);
        });
        if (ours)
            e.preventDefault();
    }

    function onTouchMove(e) {
        Array.prototype.forEach.call(e.changedTouches, function(touch) {
            var finger = fingers[touch.identifier];
            if (finger && finger.kind == 'dpad')
                steer(finger, touch);
            else if (finger && finger.kind == 'tap')
                finger.moved = finger.moved || Math.hypot(touch.clientX - finger.x, touch.clientY - finger.y) > TAP_SLOP;
        });
        e.preventDefault();
    }

    function onTouchEnd(e) {
        var ended = e.type == 'touchend', ours = false;
        Array.prototype.forEach.call(e.changedTouches, function(touch) {
            var finger = fingers[touch.identifier];
            if (!finger)
                return;
            ours = true;
            delete fingers[touch.identifier];
            lift(finger, touch, ended);
        });
        // A touch's end, unlike its start, lets the page start the sound.
        if (ended && Ruvo.audio && Ruvo.audio.context.state == 'suspended')
            Ruvo.audio.context.resume();
        if (ours && e.cancelable)
            e.preventDefault();
    }

    // Every finger let go, as when the page loses the screen.
    function releaseAll() {
        Object.keys(fingers).forEach(function(id) {
            lift(fingers[id], null, false);
        });
        fingers = {};
    }

    var options = {passive: false, capture: true};
    window.addEventListener('touchstart', onTouchStart, options);
    window.addEventListener('touchmove', onTouchMove, options);
    window.addEventListener('touchend', onTouchEnd, options);
    window.addEventListener('touchcancel', onTouchEnd, options);
    window.addEventListener('blur', releaseAll);
    document.addEventListener('visibilitychange', function() {
        if (document.hidden)
            releaseAll();
    });
    // A long press opens no menu of the browser's.
    window.addEventListener('contextmenu', function(e) {
        if (controls)
            e.preventDefault();
    });
    // A real keyboard's key names the keys again.
    window.addEventListener('keydown', function(e) {
        var module = game();
        if (e.isTrusted && controls && module && module._RuvoTouched)
            module._RuvoTouched(0);
    }, true);
    window.addEventListener('ruvo-layout', place);
    setInterval(showControls, 250);
})();
