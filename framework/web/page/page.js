// The page side of the web window system, one object that the program's calls reach (the EM_JS
// functions in webwindowsystem.cpp). What the page must know of the program (its event kinds, the
// numbers of the keys and modifiers it reports, interface words and faces) it is told at
// start-up, never written here.

class Page {
    queue = new EventQueue();
    faces = new Faces();
    timers = new Timers(this.queue);
    windows = new Windows(this);
    boxes = new MessageBoxes(this);
    menu = new ContextMenu(this);
    help = new HelpPanel(this);
    keys = new Keys(this);
    events = {};     // the kinds of event the program takes: change, sysCommand, close, ...
    changes = {};    // the notification codes: click, edit, pick (in a list), comboEdit, closeUp
    keyCodes = {};   // the keys the program hears of, by the page's name: their numbers
    helpKeys = {};   // the numbers of the keys a help viewer goes back with, by the page's name
    helpBack = [];   // those keys, {key, modifiers}: the program's rule (AfxIsHelpBackKey)
    modifiers = {};  // shift, ctrl, alt, meta, and inBox for a key in a message box: their bits
    words = {};      // ok, help, close
    comboFrame = 0;  // the pixels of a combo box's frame, each side
    font = '';    // the CSS font of a box that has no window to take its font from
    ended = false;

    start({events, changes, keys, helpKeys, helpBack, modifiers, words, faces, pointSize,
           comboFrame}) {
        Object.assign(this, {events, changes, keyCodes: keys, helpKeys, helpBack, modifiers,
                             words, comboFrame,
                             font: this.faces.font(faces, pointSize)});
        this.timers.kind = events.timer;
        document.body.style.font = this.font;
        document.addEventListener('focusin', (e) => this.windows.focusMoved(e.target), true);
        this.keys.listen();
    }

    // The page's address names the option, as a query ("?toolbox", "?toolbox&x=1") or a
    // fragment ("#toolbox").
    hasOption(name) {
        const query = new URLSearchParams(location.search);
        const fragment = new URLSearchParams(location.hash.replace(/^#/, ''));
        return query.has(name) || fragment.has(name);
    }

    get desktop() {
        return document.getElementById('pelnaro-desktop') ?? document.body;
    }

    get helpDocument() {
        return Module.pelnaroHelpDocument;
    }

    takeEvent() {
        const event = this.queue.take();
        if (event !== null) {
            this.timers.taken(event);
        }
        return event;
    }

    // A window is up and takes input: tests and the start-up measurement look for this.
    running() {
        const root = document.documentElement;
        if (root.dataset.pelnaro !== 'running') {
            root.dataset.pelnaro = 'running';
            window.pelnaroRunningAt = performance.now();  // from the start of navigation
        }
    }

    // A line on the page beside the windows (the page's status line), and on its console.
    say(text) {
        console.warn(text);
        window.pelnaroSay?.(text);
    }

    programEnded(status) {
        this.ended = true;
        this.timers.stop();
        this.help.close();
        window.pelnaroProgramEnded?.(status);
        document.documentElement.dataset.pelnaro = 'ended';
        document.documentElement.dataset.exitStatus = String(status);
    }
}

const PelnaroPage = new Page();
