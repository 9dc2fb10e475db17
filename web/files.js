// files.js -- joined into ruvo.js ahead of the game: the game's directory
// /ruvo, where it reads its data and writes its slot, kept in IndexedDB. The
// directory is read back from there before the game starts, and stored there
// again after each file the game moves into place (Ruvo.storeFiles). The
// game's own files come with the page and are never stored.
var RUVO_DIR = '/ruvo';
var RUVO_SLOT = RUVO_DIR + '/savegame';
var RUVO_SLOT_MAP = RUVO_SLOT + '.map';
// Where a file the player chose waits while the game checks it: outside the
// stored directory.
var RUVO_UPLOAD = '/tmp/savegame';
// Filled in by the build from the files it packs.
var RUVO_PAGE_FILES = '@RUVO_WEB_PACKED_NAMES@'.split(' ');

// The runtime calls the preRun functions last first: pushed after the data
// package's, this one mounts the directory before the package fills it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function(mount, callback) {
        localSet(mount, function(err, set) {
            if (!err)
                for (var path in set.entries)
                    if (RUVO_PAGE_FILES.indexOf(PATH.basename(path)) >= 0)
                        delete set.entries[path];
            callback(err, set);
        });
    };
    FS.mkdir(RUVO_DIR);
    FS.mount(IDBFS, {}, RUVO_DIR);
    FS.chdir(RUVO_DIR);
    addRunDependency('ruvo-saves');
    FS.syncfs(true, function(err) {
        if (err)
            Ruvo.refuseStorage(err);
        removeRunDependency('ruvo-saves');
    });
});

// Resolves to 1 once IndexedDB holds the directory as it is now, else to 0.
Ruvo.storeFiles = function() {
    return new Promise(function(resolve) {
        FS.syncfs(false, function(err) {
            if (err) {
                Ruvo.refuseStorage(err);
                resolve(0);
                return;
            }
            Ruvo.saved++;
            resolve(1);
        });
    });
};

// The slot's bytes, or null when there is none.
Ruvo.readSlot = function() {
    try {
        return FS.readFile(RUVO_SLOT);
    } catch (e) {
        return null;
    }
};

// True when the game's LOAD GAME would take these bytes as its slot.
Ruvo.isSlot = function(bytes) {
    FS.writeFile(RUVO_UPLOAD, bytes);
    var size = lengthBytesUTF8(RUVO_UPLOAD) + 1;
    var path = _malloc(size);
    stringToUTF8(RUVO_UPLOAD, path, size);
    try {
        return _RuvoCheckSlot(path) == 1;
    } finally {
        _free(path);
        FS.unlink(RUVO_UPLOAD);
    }
};

// Puts a slot from a file in place, without the map of another game, and
// resolves as Ruvo.storeFiles does.
Ruvo.writeSlot = function(bytes) {
    FS.writeFile(RUVO_SLOT, bytes);
    try {
        FS.unlink(RUVO_SLOT_MAP);
    } catch (e) {
    }
    return Ruvo.storeFiles();
};
