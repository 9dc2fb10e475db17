// sound.js -- the game's sound on the browser's audio thread: blocks of
// stereo frames mixed ahead by the game arrive through the node's port and
// play in turn. The node tells the game how much it played, so that the
// game mixes more, and when it ran dry (an underrun).
'use strict';
var REPORT_FRAMES = 512; // played frames told back at least this often

class RuvoSound extends AudioWorkletProcessor {
    constructor() {
        super();
        this.blocks = []; // Float32Arrays, left and right interleaved
        this.at = 0;      // the next sample of the first block
        this.played = 0;  // frames played since the last report
        this.started = false;
        this.dry = false;
        this.port.onmessage = (e) => {
            this.blocks.push(e.data);
            this.started = true;
        };
    }

    process(inputs, outputs) {
        var left = outputs[0][0], right = outputs[0][1];
        var i = 0;
        while (i < left.length && this.blocks.length) {
            var block = this.blocks[0];
            for (; i < left.length && this.at < block.length; i++, this.at += 2) {
                left[i] = block[this.at];
                right[i] = block[this.at + 1];
            }
            if (this.at >= block.length) {
                this.blocks.shift();
                this.at = 0;
            }
        }
        left.fill(0, i);
        right.fill(0, i);
        this.played += i;
        // Running dry is told once, at once: the game has to catch up.
        var dry = this.started && i < left.length;
        if ((dry && !this.dry) || this.played >= REPORT_FRAMES) {
            this.port.postMessage({played: this.played, dry: dry});
            this.played = 0;
        }
        this.dry = dry;
        return true;
    }
}

registerProcessor('ruvo-sound', RuvoSound);
