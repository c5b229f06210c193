// Plays the puzzle held in #puzzle. A square is 0 when open, -1 when marked empty, else its colour
// number. The page knows the clues only: with exactly one picture, a grid whose runs match every
// clue is the picture.
(function () {
    'use strict';
    const OPEN = 0;
    const MARKED = -1;
    const puzzle = JSON.parse(document.getElementById('puzzle').textContent);
    const width = puzzle.width;
    const height = puzzle.height;
    const storageKey = 'hintloom:' + puzzle.key;
    const grid = document.getElementById('grid');
    const verdict = document.getElementById('verdict');
    const squares = new Array(width * height).fill(OPEN);
    const elements = [];
    const swatches = [];
    const history = [];  // each stroke: the squares it changed and what they were before
    let tool = 1;
    let cursor = 0;
    let stroke = null;

    function luminance(hex) {
        const part = (k) => {
            const c = parseInt(hex.substr(1 + 2 * k, 2), 16) / 255;
            return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * part(0) + 0.7152 * part(1) + 0.0722 * part(2);
    }

    // As the clue sheet: one black colour is a printed book's look, numbers without boxes.
    const plain = puzzle.colours.length === 1 && puzzle.colours[0] === '#000000';

    function clueNumber(run, column, row) {
        const number = document.createElement('div');
        number.className = 'clue';
        number.textContent = String(run ? run[1] : 0);
        if (number.textContent.length === 3) number.classList.add('digits-3');
        if (run && !plain) {
            const colour = puzzle.colours[run[0] - 1];
            const light = luminance(colour);
            number.style.background = colour;
            number.style.color = light > 0.179 ? '#000' : '#fff';
            if (light > 0.8) number.classList.add('light');
        }
        number.style.gridColumn = String(column);
        number.style.gridRow = String(row);
        return number;
    }

    // Each line's numbers, the last nearest the grid; an empty line shows 0 there.
    function drawClues(container, lines, across) {
        const depth = Math.max(1, ...lines.map((runs) => runs.length));
        lines.forEach((runs, line) => {
            const shown = runs.length ? runs : [null];
            shown.forEach((run, k) => {
                const slot = depth - shown.length + k + 1;
                container.appendChild(across ? clueNumber(run, slot, line + 1)
                                             : clueNumber(run, line + 1, slot));
            });
        });
    }

    function drawSheet() {
        document.getElementById('heading').textContent = puzzle.heading;
        const size = width + ' \u00D7 ' + height + ', ' + puzzle.colours.length +
            (puzzle.colours.length === 1 ? ' colour' : ' colours');
        document.getElementById('credits').textContent =
            puzzle.author ? size + ', by ' + puzzle.author : size;
        if (plain) document.body.classList.add('plain');
        drawClues(document.getElementById('column-clues'), puzzle.columns, false);
        drawClues(document.getElementById('row-clues'), puzzle.rows, true);
        grid.style.setProperty('--columns', String(width));
        for (let row = 0; row < height; ++row) {
            for (let column = 0; column < width; ++column) {
                const square = document.createElement('div');
                square.className = 'square';
                if ((column + 1) % 5 === 0) square.classList.add('fifth-column');
                if ((row + 1) % 5 === 0) square.classList.add('fifth-row');
                if (column === width - 1) square.classList.add('last-column');
                if (row === height - 1) square.classList.add('last-row');
                square.dataset.row = String(row + 1);
                square.dataset.column = String(column + 1);
                square.setAttribute('role', 'gridcell');
                elements.push(square);
                grid.appendChild(square);
            }
        }
    }

    function drawPalette() {
        const palette = document.getElementById('palette');
        const add = (value, label, colour) => {
            const swatch = document.createElement('button');
            swatch.type = 'button';
            swatch.className = 'swatch';
            swatch.dataset.colour = String(value);
            swatch.setAttribute('role', 'radio');
            swatch.setAttribute('aria-label', label);
            if (colour) {
                swatch.style.background = colour;
            } else {
                swatch.textContent = '\u00D7';
            }
            swatch.addEventListener('click', () => choose(value));
            swatches.push(swatch);
            palette.appendChild(swatch);
        };
        puzzle.colours.forEach((colour, k) => add(k + 1, 'colour ' + (k + 1) + ' ' + colour, colour));
        add(MARKED, 'marked empty', null);
        choose(1);
    }

    function choose(value) {
        tool = value;
        swatches.forEach((s) => s.setAttribute('aria-checked', String(Number(s.dataset.colour) === value)));
    }

    function show(index) {
        const value = squares[index];
        const square = elements[index];
        square.classList.toggle('marked', value === MARKED);
        square.classList.toggle('light', value > 0 && luminance(puzzle.colours[value - 1]) > 0.8);
        square.style.backgroundColor = value > 0 ? puzzle.colours[value - 1] : '';
    }

    // The runs of a line of squares, [colour, length] each as the clues are given.
    function lineRuns(values) {
        const runs = [];
        let previous = OPEN;
        for (const value of values) {
            if (value > 0 && value === previous) {
                ++runs[runs.length - 1][1];
            } else if (value > 0) {
                runs.push([value, 1]);
            }
            previous = value;
        }
        return runs;
    }

    function matches(values, clue) {
        const runs = lineRuns(values);
        return runs.length === clue.length &&
            runs.every((run, k) => run[0] === clue[k][0] && run[1] === clue[k][1]);
    }

    function isSolved() {
        for (let row = 0; row < height; ++row) {
            if (!matches(squares.slice(row * width, (row + 1) * width), puzzle.rows[row])) return false;
        }
        for (let column = 0; column < width; ++column) {
            const values = [];
            for (let row = 0; row < height; ++row) values.push(squares[row * width + column]);
            if (!matches(values, puzzle.columns[column])) return false;
        }
        return true;
    }

    function say(text, state) {
        verdict.textContent = text;
        verdict.dataset.verdict = state;
    }

    function settle() {
        const solved = isSolved();
        document.body.classList.toggle('solved', solved);
        if (solved) {
            say('Solved: the picture is right.', 'right');
        } else if (verdict.dataset.verdict) {
            say('', '');
        }
        save();
    }

    function save() {
        try {
            localStorage.setItem(storageKey, squares.join(','));
        } catch (e) {
            // A browser that keeps nothing for local files still plays; the progress is not kept.
        }
    }

    function restore() {
        let kept = null;
        try {
            kept = localStorage.getItem(storageKey);
        } catch (e) {
            return;
        }
        if (!kept) return;
        const values = kept.split(',').map(Number);
        if (values.length !== squares.length) return;
        values.forEach((value, k) => {
            if (Number.isInteger(value) && value >= MARKED && value <= puzzle.colours.length) {
                squares[k] = value;
                show(k);
            }
        });
    }

    function set(index, value) {
        if (squares[index] === value) return;
        stroke.changes.push([index, squares[index]]);
        squares[index] = value;
        show(index);
    }

    // A stroke fills with the tool, or clears when it starts on a square the tool already made.
    function begin(index, value) {
        stroke = {changes: [], value: squares[index] === value ? OPEN : value};
        set(index, stroke.value);
    }

    function finish() {
        if (!stroke) return;
        if (stroke.changes.length) history.push(stroke.changes);
        stroke = null;
        settle();
    }

    function undo() {
        finish();
        const changes = history.pop();
        if (!changes) return;
        for (let k = changes.length - 1; k >= 0; --k) {
            squares[changes[k][0]] = changes[k][1];
            show(changes[k][0]);
        }
        settle();
    }

    function clearAll() {
        stroke = {changes: [], value: OPEN};
        squares.forEach((value, k) => set(k, OPEN));
        finish();
    }

    function squareAt(x, y) {
        const element = document.elementFromPoint(x, y);
        return element && element.classList.contains('square') ? elements.indexOf(element) : -1;
    }

    function moveCursor(index) {
        elements[cursor].classList.remove('cursor');
        cursor = index;
        elements[cursor].classList.add('cursor');
    }

    grid.addEventListener('pointerdown', (event) => {
        const index = squareAt(event.clientX, event.clientY);
        if (index < 0) return;
        event.preventDefault();
        grid.focus();
        moveCursor(index);
        begin(index, event.button === 2 ? MARKED : tool);
        grid.setPointerCapture(event.pointerId);
    });
    grid.addEventListener('pointermove', (event) => {
        if (!stroke) return;
        const index = squareAt(event.clientX, event.clientY);
        if (index >= 0) set(index, stroke.value);
    });
    grid.addEventListener('pointerup', finish);
    grid.addEventListener('pointercancel', finish);
    grid.addEventListener('contextmenu', (event) => event.preventDefault());

    function press(value) {
        begin(cursor, value);
        finish();
    }

    grid.addEventListener('keydown', (event) => {
        const row = Math.floor(cursor / width);
        const column = cursor % width;
        const moves = {
            ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0],
        };
        const key = event.key;
        if (moves[key]) {
            const r = Math.min(height - 1, Math.max(0, row + moves[key][0]));
            const c = Math.min(width - 1, Math.max(0, column + moves[key][1]));
            moveCursor(r * width + c);
        } else if (key === ' ' || key === 'Enter') {
            press(tool);
        } else if (key === 'x' || key === 'X' || key === '.') {
            press(MARKED);
        } else if (key === 'Delete' || key === 'Backspace' || key === '0') {
            begin(cursor, OPEN);
            finish();
        } else if (/^[1-9]$/.test(key) && Number(key) <= puzzle.colours.length) {
            choose(Number(key));
        } else if (key === 'u' || ((event.ctrlKey || event.metaKey) && key === 'z')) {
            undo();
        } else {
            return;
        }
        event.preventDefault();
    });

    function zoom(factor) {
        const now = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cell'));
        const next = Math.min(64, Math.max(10, Math.round(now * factor)));
        document.documentElement.style.setProperty('--cell', next + 'px');
    }

    // A first size that fits the sheet on the screen, a phone's too, within reason.
    function fit() {
        const depth = (lines) => Math.max(1, ...lines.map((runs) => runs.length));
        const across = width + depth(puzzle.rows) + 2.5;
        const down = height + depth(puzzle.columns) + 6;
        const cell = Math.floor(Math.min(window.innerWidth / across, window.innerHeight / down));
        document.documentElement.style.setProperty('--cell', Math.min(32, Math.max(14, cell)) + 'px');
    }

    drawSheet();
    drawPalette();
    fit();
    restore();
    moveCursor(0);
    document.getElementById('undo').addEventListener('click', undo);
    document.getElementById('clear').addEventListener('click', clearAll);
    document.getElementById('smaller').addEventListener('click', () => zoom(1 / 1.25));
    document.getElementById('larger').addEventListener('click', () => zoom(1.25));
    document.getElementById('check').addEventListener('click', () => {
        if (isSolved()) {
            say('Right: the picture is solved.', 'right');
        } else {
            say('Not right yet.', 'wrong');
        }
    });
    if (isSolved()) document.body.classList.add('solved');
}());
