// touch.js -- the on-screen controls of a touch screen, shown from the first
// touch in a place known from the start on a touch-only device: a d-pad on
// the planet's diagonals whose arrow stays held while a finger stays on it,
// the game's actions, and taps on the picture. Each presses the key the
// keyboard would, through the same DOM key events.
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
    var UPRIGHT_NOTE = 'Turn the phone sideways for a bigger picture.';
    var UPRIGHT_NOTE_SHOWN = 'ruvo-upright-note'; // in the visit's session storage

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
    // The d-pad is a cross turned by 45 degrees, its arrows pointing where
    // the isometric picture shows the droid going: the way across and down
    // each points. Their triangles are the style's.
    var ARROWS = {up: [1, -1], right: [1, 1], down: [-1, 1], left: [-1, -1]};
    var DPAD_SPAN = 2 * Math.SQRT2; // the turned cross's side, in buttons
    // Column, row and label of each action, in two columns with USE at the
    // bottom right, nearest the thumb.
    var ACTIONS = {menu: [0, 0, 'MENU'], map: [1, 0, 'MAP'], pocket: [0, 1, 'POCKET'],
        examine: [1, 1, 'EXAMINE'], drop: [0, 2, 'DROP'], pickup: [1, 2, 'PICK UP'], grid: [0, 3, 'GRID'],
        use: [1, 3, 'USE']};
    var ACTION_COLUMNS = 2, ACTION_ROWS = 4;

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
            if (buttons[name][2])
                button.textContent = buttons[name][2];
            else
                button.setAttribute('aria-label', name);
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

    // --- placement: under the picture, beside it, or over its edges.
    function clamp(v, low, high) {
        return Math.max(low, Math.min(high, v));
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

    // Where a group stands, by its buttons' size and its top left corner;
    // over when it lies half transparent over the picture.
    function dpadAt(size, x, y, over) {
        return {size: size, x: Math.round(x), y: Math.round(y), width: dpadSide(size), height: dpadSide(size),
            over: over};
    }

    function actionsAt(size, x, y, over) {
        return {size: size, x: Math.round(x), y: Math.round(y), width: actionsWidth(size),
            height: actionsHeight(size), over: over};
    }

    function dpadSide(size) {
        return Math.floor(DPAD_SPAN * size);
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

    // Where the d-pad and the actions stand for the picture and the page's
    // buttons as they are placed now: {dpad, actions}.
    function groupPlaces() {
        var pic = Ruvo.layout(), tools = toolsBottom();
        var w = window.innerWidth, h = window.innerHeight;
        var wanted = clamp(Math.floor(Math.min(w, h) / BUTTONS_ACROSS_SCREEN), MIN_BUTTON, MAX_BUTTON);
        var left = pic.x, right = w - pic.x - pic.width, under = Math.max(pic.y + pic.height, tools);
        // Held upright: both groups side by side right under the picture and
        // the page's buttons, the d-pad level with the actions' middle.
        var size = Math.min(sizeFor(h - under, ACTION_ROWS, GAP, wanted),
            sizeFor(w - MARGIN - GAP, DPAD_SPAN + ACTION_COLUMNS, GAP, wanted));
        if (size)
            return {dpad: dpadAt(size, MARGIN, under + MARGIN + (actionsHeight(size) - dpadSide(size)) / 2, false),
                actions: actionsAt(size, w - MARGIN - actionsWidth(size), under + MARGIN, false)};
        // Held sideways: each group in the black beside the picture, a little
        // below the middle where the thumbs rest.
        var dpadSize = sizeFor(left, DPAD_SPAN, 0, wanted);
        var actionSize = sizeFor(right, ACTION_COLUMNS, GAP, wanted);
        if (dpadSize && actionSize && actionsHeight(actionSize) + 2 * MARGIN + tools <= h) {
            var side = dpadSide(dpadSize);
            return {dpad: dpadAt(dpadSize, (left - side) / 2, Math.max(MARGIN, (h - side) * THUMB_HEIGHT), false),
                actions: actionsAt(actionSize, pic.x + pic.width + (right - actionsWidth(actionSize)) / 2,
                    Math.max(MARGIN + tools, (h - actionsHeight(actionSize)) * THUMB_HEIGHT), false)};
        }
        // No room: half transparent over the picture's edges, above the panel.
        var bottom = Math.min(h, Ruvo.keepClear().panel.y) - MARGIN;
        var room = bottom - Math.max(0, pic.y, tools);
        dpadSize = clamp(Math.floor(room / DPAD_SPAN), MIN_BUTTON, wanted);
        actionSize = clamp(Math.floor((room - (ACTION_ROWS - 1) * GAP) / ACTION_ROWS), MIN_BUTTON, wanted);
        return {dpad: dpadAt(dpadSize, MARGIN, bottom - dpadSide(dpadSize), true),
            actions: actionsAt(actionSize, w - MARGIN - actionsWidth(actionSize), bottom - actionsHeight(actionSize), true)};
    }

    function placeGroup(group, at) {
        group.classList.toggle('over', at.over);
        group.style.fontSize = Math.round(at.size / LABEL_SHARE) + 'px';
        group.style.left = at.x + 'px';
        group.style.top = at.y + 'px';
        group.style.width = at.width + 'px';
        group.style.height = at.height + 'px';
    }

    function placeButton(group, name, x, y, size) {
        var style = group.querySelector('[data-key="' + name + '"]').style;
        style.left = Math.round(x) + 'px';
        style.top = Math.round(y) + 'px';
        style.width = style.height = size + 'px';
    }

    function place() {
        if (!controls || !Ruvo.layout)
            return;
        var at = groupPlaces(), size = at.dpad.size;
        placeGroup(dpad, at.dpad);
        // Each arrow half its diagonal out from the centre, the way it points.
        Object.keys(ARROWS).forEach(function(name) {
            var out = size / Math.SQRT2;
            placeButton(dpad, name, at.dpad.width / 2 + ARROWS[name][0] * out - size / 2,
                at.dpad.height / 2 + ARROWS[name][1] * out - size / 2, size);
        });
        placeGroup(actions, at.actions);
        Object.keys(ACTIONS).forEach(function(name) {
            var a = at.actions.size + GAP;
            placeButton(actions, name, ACTIONS[name][0] * a, ACTIONS[name][1] * a, at.actions.size);
        });
    }

    // Where the controls stand, or will stand on a screen that only fingers
    // point at, in CSS px; none on a screen not touched.
    Ruvo.touchAreas = function() {
        if (!controls && !Ruvo.touchOnly)
            return [];
        var at = groupPlaces();
        return [at.dpad, at.actions];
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

    // The arrow under a finger on the d-pad: the one pointing most nearly
    // the way the finger lies from the centre, none near the centre or once
    // it has slid off.
    function arrowAt(x, y) {
        var box = dpad.getBoundingClientRect();
        if (!inside(box, x, y, box.width * DPAD_REACH))
            return null;
        var dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
        if (Math.hypot(dx, dy) < box.width * DPAD_DEAD_ZONE)
            return null;
        var best = null, bestAlong = -Infinity;
        Object.keys(ARROWS).forEach(function(name) {
            var along = ARROWS[name][0] * dx + ARROWS[name][1] * dy;
            if (along > bestAlong) {
                best = name;
                bestAlong = along;
            }
        });
        return best;
    }

    function steer(finger, touch) {
        var arrow = arrowAt(touch.clientX, touch.clientY);
        if (arrow == finger.arrow)
            return;
        if (finger.arrow)
            release(finger.arrow);
        finger.arrow = arrow;
        if (arrow) {
            hold(arrow);
            suggestSideways();
        }
    }

    // Upright the picture is small: once a visit, the first walk suggests
    // turning the phone.
    var suggested = false;
    function suggestSideways() {
        if (suggested || window.innerWidth >= window.innerHeight || !Ruvo.say)
            return;
        suggested = true;
        try {
            if (sessionStorage.getItem(UPRIGHT_NOTE_SHOWN))
                return;
            sessionStorage.setItem(UPRIGHT_NOTE_SHOWN, '1');
        } catch (e) {
            // A browser that keeps nothing for the visit is told once a page.
        }
        Ruvo.say(UPRIGHT_NOTE);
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
