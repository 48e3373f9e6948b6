// The page's one queue of what the user did. The program's modal loops take from it one event at a
// time, as a classic message loop does: a handler on the page only queues its event and, when the
// program is waiting for one, resumes that wait. The program then takes the event in its own loop,
// so a click that comes while a message box is open cannot run a command inside another.
//
// An event is [kind, handle, a, b, c]; the kinds are the program's, told at start-up.

class EventQueue {
    #events = [];
    #wake = null;

    post(kind, handle, a = 0, b = 0, c = 0) {
        this.#events.push([kind, handle, a, b, c]);
        if (this.#wake !== null) {
            const wake = this.#wake;
            this.#wake = null;
            wake();
        }
    }

    // The oldest event, or null.
    take() {
        return this.#events.shift() ?? null;
    }

    // Calls `resume` once an event is waiting: at once (from the page's loop) when one is.
    wait(resume) {
        if (this.#events.length > 0) {
            setTimeout(resume, 0);
        } else {
            this.#wake = resume;
        }
    }
}

// Periodic timers of the program's windows. A firing that is still waiting to be taken is not
// queued again, so a busy program never finds a pile of them.
class Timers {
    #queue;
    #kind = 0;
    #timers = new Map();  // "handle:id" -> {interval, waiting}

    constructor(queue) {
        this.#queue = queue;
    }

    // The kind of event a firing posts.
    set kind(kind) {
        this.#kind = kind;
    }

    set(handle, id, ms) {
        const key = `${handle}:${id}`;
        clearInterval(this.#timers.get(key)?.interval);
        const timer = {interval: 0, waiting: false};
        timer.interval = setInterval(() => {
            if (!timer.waiting) {
                timer.waiting = true;
                this.#queue.post(this.#kind, handle, id);
            }
        }, ms);
        this.#timers.set(key, timer);
    }

    // The program has taken an event: a firing of this timer may be queued again.
    taken([kind, handle, id]) {
        if (kind === this.#kind) {
            const timer = this.#timers.get(`${handle}:${id}`);
            if (timer !== undefined) {
                timer.waiting = false;
            }
        }
    }

    // Stops the window's timers; every timer when `handle` is undefined.
    stop(handle) {
        for (const [key, timer] of this.#timers) {
            if (handle === undefined || key.startsWith(`${handle}:`)) {
                clearInterval(timer.interval);
                this.#timers.delete(key);
            }
        }
    }
}
