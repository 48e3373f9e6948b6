// The faces the program's texts are set in: those it names for a window (the template's face,
// then the framework's Chinese faces), in that order, then the generic serif face.
//
// Each face is offered first as a family of the page's own, made from the face itself in two
// parts. The Chinese characters (and the rest from U+2E80 on) come at the size asked for, so a
// face with hand-made bitmaps for small sizes (AR PL UMing at 11 to 16 pixels) draws them from
// those, crisp. Every other character comes from the face's outlines, asked for a hair larger so
// that no bitmap serves it: the Latin letters of those bitmaps come out badly ("Pel naro", and
// "mW" as two grey blocks in a button whose text stands half a pixel off). The face's own name
// follows its family, so where the page cannot reach the face by name (a name that only the
// desktop's font configuration maps to another face) the face is found as before.
//
// Those outlines draw thin and grey at small sizes (AR PL UMing's digits at 12 pixels): a text that
// stands at a whole pixel, as a field's value and a label set to the left or the right do, takes
// the face whole instead, its bitmaps for every character, which draw crisp there. Only a text that
// may stand half a pixel off (centred, in a button, in a caption) needs the outlines.

const quoted = (name) => `"${name.replace(/["\\]/g, '')}"`;

class Faces {
    static #outlineRange = 'U+0-2E7F';
    static #ownRange = 'U+2E80-10FFFF';
    static #outlineSize = '100.1%';

    #families = new Map();  // face -> {name, whole, settled, loading}

    // The CSS font of the faces at the point size; `whole` for a text at a whole pixel (above).
    font(faces, pointSize, whole = false) {
        const names = faces.flatMap((face) => {
            const family = this.#family(face);
            return [whole ? family.whole : family.name, quoted(face)];
        });
        return `${pointSize}pt ${[...names, 'serif'].join(', ')}`;
    }

    // Null when every face's family is ready to draw and measure with, else a promise that
    // settles once they are (a face the desktop lacks is ready at once it is known to be missing).
    #ready(faces) {
        const waiting = faces.map((face) => this.#family(face)).filter((f) => !f.settled);
        return waiting.length === 0 ? null : Promise.all(waiting.map((f) => f.loading));
    }

    // Calls `then` once every face is ready: at once where they are.
    whenReady(faces, then) {
        const ready = this.#ready(faces);
        if (ready === null) {
            then();
        } else {
            ready.then(then);
        }
    }

    #family(face) {
        let family = this.#families.get(face);
        if (family === undefined) {
            const name = `pelnaro-face-${this.#families.size}`;
            const whole = `${name}-whole`;
            const source = `local(${quoted(face)})`;
            const parts = [
                new FontFace(name, source, {unicodeRange: Faces.#outlineRange,
                                            sizeAdjust: Faces.#outlineSize}),
                new FontFace(name, source, {unicodeRange: Faces.#ownRange}),
                new FontFace(whole, source),
            ];
            family = {name: quoted(name), whole: quoted(whole), settled: false, loading: null};
            for (const part of parts) {
                document.fonts.add(part);
            }
            const f = family;
            family.loading = Promise.allSettled(parts.map((part) => part.load()))
                .then(() => { f.settled = true; });
            this.#families.set(face, family);
        }
        return family;
    }
}
