// picture.js -- the game's 640x480 16-bit picture on the page's canvas: rows
// taken straight from the game's memory, scaled sharply (blown up by whole
// pixels, blended only at the seams) through WebGL, or through a 2D canvas
// where WebGL is missing, fails, or is lost for good. ?canvas2d asks for the
// 2D canvas.
'use strict';
window.RuvoPicture = function(canvas) {
    var W = 640, H = 480;
    var RESTORE_MILLIS = 2000; // a lost WebGL context not back by then gives way to the 2D canvas
    var picture = {canvas: canvas, kind: '', replaced: null};
    var wholeWanted = true; // the next frame must bring every row
    var drawAsked = false;

    // --- WebGL: the rows go up as 5-6-5 texels; a shader scales them.
    var VERTEX = 'attribute vec2 a_at; uniform float u_flip; varying vec2 v_uv;' +
        'void main() { v_uv = vec2(0.5 + 0.5 * a_at.x, 0.5 - 0.5 * u_flip * a_at.y); gl_Position = vec4(a_at, 0.0, 1.0); }';
    // The seam between two source pixels blends across one pixel of the
    // picture blown up by u_whole: the texture's own linear filter does the
    // blend, given a spot between the two texel centres.
    var FRAGMENT = 'precision highp float; uniform sampler2D u_picture; uniform vec2 u_size; uniform float u_whole;' +
        'varying vec2 v_uv;' +
        'void main() {' +
        '  vec2 p = v_uv * u_size * u_whole - 0.5; vec2 j = floor(p);' +
        '  vec2 a = floor(j / u_whole); vec2 b = floor((j + 1.0) / u_whole);' +
        '  vec2 w = (p - j) * step(0.5, b - a);' +
        '  gl_FragColor = texture2D(u_picture, (a + 0.5 + w) / u_size);' +
        '}';
    var gl = null, glThings = null, lostTimer = 0;

    function compile(type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        return shader;
    }

    // The program, the texture and the quad; false where the context fails.
    function setUpGl() {
        var program = gl.createProgram();
        gl.attachShader(program, compile(gl.VERTEX_SHADER, VERTEX));
        gl.attachShader(program, compile(gl.FRAGMENT_SHADER, FRAGMENT));
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS))
            return false;
        gl.useProgram(program);
        var quad = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, quad);
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
        var at = gl.getAttribLocation(program, 'a_at');
        gl.enableVertexAttribArray(at);
        gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 0, 0);
        var texture = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, W, H, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, null);
        gl.uniform2f(gl.getUniformLocation(program, 'u_size'), W, H);
        glThings = {
            texture: texture,
            whole: gl.getUniformLocation(program, 'u_whole'),
            flip: gl.getUniformLocation(program, 'u_flip'),
            grabbed: null
        };
        wholeWanted = true;
        return gl.getError() == gl.NO_ERROR;
    }

    function drawGl(w, h, whole, flip) {
        gl.viewport(0, 0, w, h);
        gl.uniform1f(glThings.whole, whole);
        gl.uniform1f(glThings.flip, flip);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }

    function whole() {
        return Math.max(1, Math.floor(picture.canvas.width / W));
    }

    // The picture drawn 1:1 into a texture of its own and read back, top row
    // first: a promise of its RGBA bytes. WebGL 2 reads through a buffer
    // the GPU fills in its own time, without stalling the page.
    function grabGl() {
        if (!glThings.grabbed) {
            var target = gl.createTexture();
            gl.bindTexture(gl.TEXTURE_2D, target);
            gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, W, H, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
            var frame = gl.createFramebuffer();
            gl.bindFramebuffer(gl.FRAMEBUFFER, frame);
            gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, target, 0);
            glThings.grabbed = {frame: frame, buffer: gl.fenceSync ? gl.createBuffer() : null};
        }
        var grabbed = glThings.grabbed, pixels = new Uint8Array(W * H * 4);
        gl.bindFramebuffer(gl.FRAMEBUFFER, grabbed.frame);
        gl.bindTexture(gl.TEXTURE_2D, glThings.texture);
        drawGl(W, H, 1, -1);
        if (!grabbed.buffer) {
            gl.readPixels(0, 0, W, H, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
            gl.bindFramebuffer(gl.FRAMEBUFFER, null);
            return Promise.resolve(pixels);
        }
        gl.bindBuffer(gl.PIXEL_PACK_BUFFER, grabbed.buffer);
        gl.bufferData(gl.PIXEL_PACK_BUFFER, pixels.length, gl.STREAM_READ);
        gl.readPixels(0, 0, W, H, gl.RGBA, gl.UNSIGNED_BYTE, 0);
        gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        var fence = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
        gl.flush();
        return new Promise(function(resolve) {
            (function poll() {
                if (gl.clientWaitSync(fence, 0, 0) == gl.TIMEOUT_EXPIRED)
                    return setTimeout(poll, 1);
                gl.deleteSync(fence);
                gl.bindBuffer(gl.PIXEL_PACK_BUFFER, grabbed.buffer);
                gl.getBufferSubData(gl.PIXEL_PACK_BUFFER, 0, pixels);
                gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
                resolve(pixels);
            })();
        });
    }

    function startGl() {
        var options = {alpha: false, antialias: false, depth: false, stencil: false, powerPreference: 'low-power'};
        gl = canvas.getContext('webgl2', options) || canvas.getContext('webgl', options);
        if (!gl || !setUpGl()) {
            gl = null;
            return false;
        }
        canvas.addEventListener('webglcontextlost', function(e) {
            e.preventDefault(); // asks the browser to give it back
            lostTimer = setTimeout(replaceCanvas, RESTORE_MILLIS);
        });
        canvas.addEventListener('webglcontextrestored', function() {
            clearTimeout(lostTimer);
            if (picture.kind != 'webgl')
                return;
            if (!setUpGl())
                replaceCanvas();
        });
        picture.kind = 'webgl';
        picture.upload = function(rows, first, count) {
            gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, first, W, count, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, rows);
        };
        picture.draw = function() {
            if (!gl.isContextLost())
                drawGl(canvas.width, canvas.height, whole(), 1);
        };
        picture.grab = grabGl;
        return true;
    }

    // --- the 2D canvas: rows turned to RGBA bytes, blown up by whole pixels,
    // then smoothed to the canvas's size.
    function start2d() {
        var source = document.createElement('canvas');
        source.width = W;
        source.height = H;
        var sourceContext = source.getContext('2d', {willReadFrequently: true});
        var data = sourceContext.createImageData(W, H);
        var words = new Uint32Array(data.data.buffer);
        var blocks = document.createElement('canvas');
        var blocksContext = blocks.getContext('2d');
        var screenContext = picture.canvas.getContext('2d', {alpha: false});
        // 5-6-5 to RGBA, each field scaled to 0..255 as WebGL reads it.
        var colours = new Uint32Array(1 << 16);
        for (var c = 0; c < colours.length; c++)
            colours[c] = 0xFF000000 | Math.round((c & 31) * 255 / 31) << 16 |
                Math.round((c >> 5 & 63) * 255 / 63) << 8 | Math.round((c >> 11) * 255 / 31);
        picture.kind = '2d';
        picture.upload = function(rows, first, count) {
            for (var i = 0, o = first * W; i < count * W; i++, o++)
                words[o] = colours[rows[i]];
            sourceContext.putImageData(data, 0, 0, 0, first, W, count);
        };
        picture.draw = function() {
            var scale = whole();
            if (blocks.width != W * scale) {
                blocks.width = W * scale;
                blocks.height = H * scale;
            }
            blocksContext.imageSmoothingEnabled = false;
            blocksContext.drawImage(source, 0, 0, blocks.width, blocks.height);
            screenContext.imageSmoothingEnabled = true;
            screenContext.imageSmoothingQuality = 'low';
            screenContext.drawImage(blocks, 0, 0, picture.canvas.width, picture.canvas.height);
        };
        picture.grab = function() {
            return sourceContext.getImageData(0, 0, W, H).data;
        };
    }

    // A canvas that had WebGL can never draw in 2D: a fresh one takes its place.
    function replaceCanvas() {
        var fresh = picture.canvas.cloneNode(false);
        picture.canvas.replaceWith(fresh);
        picture.canvas = fresh;
        gl = null;
        start2d();
        wholeWanted = true;
        if (picture.replaced)
            picture.replaced(fresh);
    }

    function drawNow() {
        drawAsked = false;
        picture.draw();
    }

    // Rows first to first + count - 1, 5-6-5 words, from the game's memory.
    // They go to the picture at once: the memory is the game's again after.
    picture.paint = function(rows, first, count) {
        picture.upload(rows, first, count);
        if (!drawAsked) {
            drawAsked = true;
            requestAnimationFrame(drawNow);
        }
    };

    // Whether the page needs every row of the next frame, and not only those
    // that changed: at the start, and after the picture lost its rows.
    picture.takeWholeWanted = function() {
        var wanted = wholeWanted;
        wholeWanted = false;
        return wanted;
    };

    if (/[?&]canvas2d\b/.test(location.search) || !startGl())
        start2d();
    return picture;
};
