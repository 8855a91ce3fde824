// The exhaustive check of the tables: runs the project's dump program (see
// tests/unicode/unicode_dump.cpp) and compares its answer for every value
// with the data package. Names every value that disagrees.
//
//   node check_dump.js [EMULATOR...] PATH_TO_UNICODE_DUMP
//
// Everything before the dump program's path is the emulator that runs it (a
// cross build's); the dump file's path is added after it.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { CODE_SPACE, PACKAGE, hex, loadData } from './data.js';

const RECORD = 16;
const SHOWN = 50;

function readDump(command) {
  const dir = mkdtempSync(join(tmpdir(), 'unicode-dump-'));
  try {
    const file = join(dir, 'dump.bin');
    execFileSync(command[0], [...command.slice(1), file], { stdio: 'inherit' });
    return readFileSync(file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const show = (v) => (v >= CODE_SPACE ? `0x${v.toString(16)}` : hex(v));

async function main(command) {
  if (command.length === 0) throw new Error('usage: node check_dump.js [EMULATOR...] PATH_TO_UNICODE_DUMP');
  const data = await loadData();
  const dump = readDump(command);
  if (dump.length % RECORD !== 0) throw new Error(`the dump has ${dump.length} bytes, not whole records`);

  const mismatches = [];
  let inside = 0;
  let outside = 0;
  for (let i = 0; i < dump.length; i += RECORD) {
    const [value, upper, lower, printable] = [0, 4, 8, 12].map((o) => dump.readUInt32LE(i + o));
    const index = i / RECORD;
    if (index < CODE_SPACE && value !== index) throw new Error(`record ${index} is for ${show(value)}`);
    const isCodePoint = value < CODE_SPACE;
    if (isCodePoint) ++inside;
    else ++outside;
    const expected = isCodePoint
      ? [data.upper(value), data.lower(value), data.printable(value) ? 1 : 0]
      : [value, value, 0];
    const names = ['ToUpper', 'ToLower', 'IsPrintable'];
    [upper, lower, printable].forEach((got, k) => {
      if (got !== expected[k]) {
        const render = k === 2 ? (v) => String(v === 1) : show;
        mismatches.push(`${show(value)}: ${names[k]} gives ${render(got)}, the data ${render(expected[k])}`);
      }
    });
  }
  if (inside !== CODE_SPACE || outside === 0) {
    throw new Error(`the dump holds ${inside} code points and ${outside} other values`);
  }
  if (mismatches.length > 0) {
    console.error(mismatches.slice(0, SHOWN).join('\n'));
    if (mismatches.length > SHOWN) console.error(`... and ${mismatches.length - SHOWN} more`);
    console.error(`${mismatches.length} answers differ from ${PACKAGE} ${data.version}`);
    process.exit(1);
  }
  console.log(`${inside} code points and ${outside} other values agree with the data`);
}

await main(process.argv.slice(2));
