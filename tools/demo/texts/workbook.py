#!/usr/bin/env python3
"""Writes the demo game's localization workbooks from texts.tsv (key, English, German).

GAME/data/texts/Localization.xml holds the key, the English text the game shows and the
German text; GAME/lang/de/data/texts/Localization.xml is the German game's copy, German
second. Localization.cfg beside each lists the characters the texts use.
Usage: workbook.py GAME-FOLDER
"""
import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))


def read_rows():
    rows = []
    with open(os.path.join(HERE, 'texts.tsv'), encoding='utf-8') as f:
        header = f.readline().rstrip('\n').split('\t')
        for number, line in enumerate(f, 2):
            cells = line.rstrip('\n').split('\t')
            if len(cells) != len(header):
                sys.exit('texts.tsv, line %d: %d cells, expected %d' % (number, len(cells), len(header)))
            rows.append(cells)
    return header, rows


def cell(text):
    return '<Cell><Data ss:Type="String">%s</Data></Cell>' % escape(text)


def write_workbook(path, header, rows, order):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<?mso-application progid="Excel.Sheet"?>',
             '<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"',
             ' xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">',
             ' <Worksheet ss:Name="Texts">',
             '  <Table>',
             '   <Row>%s</Row>' % ''.join(cell((';' if i == 0 else '') + header[c]) for i, c in enumerate(order))]
    for row in rows:
        lines.append('   <Row>%s</Row>' % ''.join(cell(row[c]) for c in order))
    lines += ['  </Table>', ' </Worksheet>', '</Workbook>']
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def write_characters(path, rows, column):
    used = sorted({ch for row in rows for ch in row[column]} | {chr(c) for c in range(32, 127)})
    with open(path, 'w', encoding='utf-8') as f:
        f.write('; The characters the texts use (the fonts are baked with these and more).\n')
        f.write('characters1=%s\n' % ''.join(used))


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else 'games/demo'
    header, rows = read_rows()
    english = os.path.join(game, 'data', 'texts')
    german = os.path.join(game, 'lang', 'de', 'data', 'texts')
    write_workbook(os.path.join(english, 'Localization.xml'), header, rows, [0, 1, 2])
    write_workbook(os.path.join(german, 'Localization.xml'), header, rows, [0, 2, 1])
    write_characters(os.path.join(english, 'Localization.cfg'), rows, 1)
    write_characters(os.path.join(german, 'Localization.cfg'), rows, 2)


if __name__ == '__main__':
    main()
