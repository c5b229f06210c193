#!/usr/bin/env python3
"""render --book as a reader of the PDF sees it, with poppler's pdfinfo, pdftotext and pdftoppm:
its pages and their size, the text of the titles, the contents and the page numbers, what is left
out, and a puzzle's page drawn as the single sheet is.

book_test.py HINTLOOM_CLI EXAMPLES
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CLI, EXAMPLES = sys.argv[1], sys.argv[2]
HEART, BERRY, BOAT = (os.path.join(EXAMPLES, name)
                      for name in ("heart.txt", "strawberry.txt", "sailboat.non"))
DOTS_PER_INCH = 127  # 5 pixels a millimetre, so that the book's header band is whole pixels
HEADER_MM = 8
failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


def run(*args):
    return subprocess.run([CLI, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)


def info(pdf):
    text = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, text=True, check=True).stdout
    fields = dict(line.split(":", 1) for line in text.splitlines() if ":" in line)
    return {key: value.strip() for key, value in fields.items()}


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          stdout=subprocess.PIPE, text=True, check=True).stdout


def words(text):
    return " ".join(text.split())


def grey_page(pdf, page, stem):
    subprocess.run(["pdftoppm", "-gray", "-r", str(DOTS_PER_INCH), "-f", str(page), "-l",
                    str(page), "-singlefile", pdf, stem], check=True)
    with open(stem + ".pgm", "rb") as f:
        data = f.read()
    magic, width, height, _, pixels = re.match(rb"(P5)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", data,
                                                re.S).groups()
    width, height = int(width), int(height)
    return [pixels[row * width:(row + 1) * width] for row in range(height)]


def inked_rows(rows):
    return [k for k, row in enumerate(rows) if min(row) < 128]


def one_a_page(scratch):
    book = os.path.join(scratch, "book.pdf")
    two = os.path.join(scratch, "two.txt")
    with open(two, "w") as f:
        f.write("WIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n1\n1\n")
    made = run("render", "--book", HEART, BERRY, two, BOAT, "--book-title", "Spring Puzzles",
               "-o", book)
    check("status", made.returncode, 0)
    check("what is left out", made.stderr,
          "hintloom-cli: %s: left out of the book: the hints give at least two pictures\n" % two)
    fields = info(book)
    # The title page, the contents, a page for each puzzle, one of answer keys.
    check("pages", fields.get("Pages"), "6")
    check("paper", fields.get("Page size"), "595 x 842 pts (A4)")
    check("document title", fields.get("Title"), "Spring Puzzles")
    check("title page", words(page_text(book, 1)), "Spring Puzzles 3 puzzles, 3 answer keys")
    check("contents", words(page_text(book, 2)),
          "Contents 1. No. 1 \u00b7 Heart 3 2. No. 2 \u00b7 Summer Strawberry 4 "
          "3. No. 3 \u00b7 Sailing boat 5 Answer keys 6 2")
    for page, (number, heading, size) in enumerate(
            [(1, "No. 1 \u00b7 Heart", "10 \u00d7 10, 1 colour"),
             (2, "No. 2 \u00b7 Summer Strawberry", "12 \u00d7 12, 4 colours"),
             (3, "No. 3 \u00b7 Sailing boat", "15 \u00d7 10, 4 colours")], start=3):
        text = words(page_text(book, page))
        check("page %d begins" % page, text.startswith("Puzzle %d %s " % (number, heading)), True)
        check("page %d ends" % page, text.endswith(" %s %d" % (size, page)), True)
    keys = words(page_text(book, 6))
    check("keys", [keys.count("Puzzle %d" % k) for k in (1, 2, 3)], [1, 1, 1])
    return book


# The heart's cells print at the largest size on both, so its page of the book is the single
# sheet moved down by the book's header.
def same_as_single_sheet(scratch, book):
    single = os.path.join(scratch, "heart.pdf")
    check("single sheet", run("render", HEART, "-o", single).returncode, 0)
    sheet = grey_page(single, 1, os.path.join(scratch, "single"))
    page = grey_page(book, 3, os.path.join(scratch, "page"))
    shift = HEADER_MM * DOTS_PER_INCH * 10 // 254
    drawn = inked_rows(sheet)
    top, bottom = drawn[0], drawn[-1] + 1
    differing = sum(1 for row in range(top, bottom)
                    for a, b in zip(sheet[row], page[row + shift]) if abs(a - b) > 64)
    pixels = (bottom - top) * len(sheet[0])
    check("pixels of the heart's page unlike its single sheet", differing <= pixels // 1000, True)


def several_a_page(scratch):
    book = os.path.join(scratch, "pairs.pdf")
    two = os.path.join(scratch, "two.txt")
    made = run("render", "--book", HEART, two, BERRY, BOAT, "--sheets-per-page", "2",
               "--include-unsolved", "--page", "letter", "-o", book)
    check("status with --include-unsolved", made.returncode, 0)
    check("note of the unsolved", made.stderr,
          "hintloom-cli: %s: in the book without a key: the hints give at least two pictures\n"
          % two)
    fields = info(book)
    check("pages two a page", fields.get("Pages"), "5")
    check("letter paper", fields.get("Page size"), "612 x 792 pts (letter)")
    first = words(page_text(book, 3))
    check("two puzzles on a page", (first.count("Puzzle 1 "), first.count("Puzzle 2 ")), (1, 1))
    check("the note", "Puzzle 2 (no answer key: the hints give at least two pictures)" in first,
          True)


# A file of several puzzles gives each, in its order, as import reads them.
def puzzles_of_one_file(scratch):
    book = os.path.join(scratch, "set.pdf")
    collection = os.path.join(scratch, "set.non")
    with open(collection, "w") as f:
        f.write('title "Dot"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n====\n'
                'title "Pair"\nwidth 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n====\n'
                'title "Bar"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n')
    made = run("render", "--book", collection, HEART, "-o", book)
    check("status of a collection", made.returncode, 0)
    check("the collection's puzzle left out", made.stderr,
          "hintloom-cli: %s: puzzle 2 of 3: left out of the book: the hints give at least two "
          "pictures\n" % collection)
    check("contents of a collection", words(page_text(book, 2)),
          "Contents 1. Dot 3 2. Bar 4 3. No. 1 \u00b7 Heart 5 Answer keys 6 2")


# A sheet too fine for its page goes over as many as render --pages auto spreads it over.
def split_as_a_single_sheet(scratch):
    big = os.path.join(scratch, "big.txt")
    with open(big, "w") as f:
        f.write("WIDTH 70\nHEIGHT 70\nCOLUMNS\n" + "70\n" * 70 + "ROWS\n" + "70\n" * 70)
    single = os.path.join(scratch, "big.pdf")
    check("single split sheet", run("render", big, "--pages", "auto", "-o", single).returncode, 0)
    parts = int(info(single)["Pages"])
    check("parts of the large sheet", parts, 4)
    book = os.path.join(scratch, "big-book.pdf")
    check("book of a large sheet", run("render", "--book", big, HEART, "--sheets-per-page", "2",
                                       "-o", book).returncode, 0)
    check("pages of a book with a split sheet", info(book).get("Pages"), str(2 + parts + 2))
    for part in range(1, parts + 1):
        check("part %d" % part, "page %d of %d: columns" % (part, parts)
              in page_text(book, 2 + part), True)
    check("the puzzle after the split sheet", words(page_text(book, 3 + parts)).split()[:2],
          ["Puzzle", "2"])


def refusals(scratch):
    for args, message in [
            (["--book", HEART], "--book writes one PDF file; name it with -o"),
            (["--book", HEART, "--solution", "-o", os.path.join(scratch, "x.pdf")],
             "--book takes -o, --page, --book-title, --sheets-per-page, --include-unsolved and "
             "--time-limit, no other drawing option"),
            (["--sheets-per-page", "3", "--book", HEART, "-o", os.path.join(scratch, "x.pdf")],
             None)]:
        refused = run("render", *args)
        check("status of %s" % args, refused.returncode, 2)
        if message:
            check("message of %s" % args, refused.stderr, "hintloom-cli: %s\n" % message)
    check("nothing written", os.path.exists(os.path.join(scratch, "x.pdf")), False)
    # A book without a puzzle is not made.
    two = os.path.join(scratch, "two.txt")
    empty = run("render", "--book", two, "-o", os.path.join(scratch, "x.pdf"))
    check("status of an empty book", empty.returncode, 1)
    check("last line of an empty book", empty.stderr.splitlines()[-1],
          "hintloom-cli: %s: not written: no puzzle has exactly one picture, so the book would "
          "have none" % os.path.join(scratch, "x.pdf"))
    check("no empty book", os.path.exists(os.path.join(scratch, "x.pdf")), False)
    # Never over an input.
    mine = os.path.join(scratch, "mine.txt")
    shutil.copy(HEART, mine)
    over = run("render", "--book", mine, "-o", mine)
    check("status of a book over its input", over.returncode, 1)
    check("message of a book over its input", over.stderr,
          "hintloom-cli: %s: is the input itself; choose another name with -o OUTPUT\n" % mine)
    with open(HEART) as a, open(mine) as b:
        check("the input after a book over it", b.read(), a.read())


def main():
    for tool in ("pdfinfo", "pdftotext", "pdftoppm"):
        if not shutil.which(tool):
            sys.exit("book_test: no %s; scripts/bootstrap installs Debian's poppler-utils" % tool)
    with tempfile.TemporaryDirectory() as scratch:
        book = one_a_page(scratch)
        same_as_single_sheet(scratch, book)
        several_a_page(scratch)
        puzzles_of_one_file(scratch)
        split_as_a_single_sheet(scratch)
        refusals(scratch)
    if failures:
        sys.exit("book_test:\n  " + "\n  ".join(failures))
    print("book_test: the books read as they should")


if __name__ == "__main__":
    main()
