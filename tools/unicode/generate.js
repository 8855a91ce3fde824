// Writes src/text/unicode_tables.h: the simple case forms and the printable
// set of Unicode 8.0.0 as two-stage tables, taken from the pinned data
// package. Checks the data's known figures first and the finished tables
// against every code point before anything is written.
//
//   node generate.js            writes the tables into src/text/
//   node generate.js --out DIR  writes them into DIR instead
//   node generate.js --check    regenerates into a temporary folder and fails
//                               unless the committed file is the same, byte
//                               for byte

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { CODE_SPACE, PACKAGE, UNICODE_VERSION, hex, loadData } from './data.js';

const FILE_NAME = 'unicode_tables.h';
const SOURCE_DIR = fileURLToPath(new URL('../../src/text/', import.meta.url));

// ---------------------------------------------------------------------------
// The figures the data must give.

// Every code point whose form takes another number of UTF-8 bytes than the
// code point itself: [direction, code point, bytes before, bytes after].
const LENGTH_CHANGES = [
  ...[0x0131, 0x017f].map((c) => ['upper', c, 2, 1]),
  ...[0x023f, 0x0240, 0x0250, 0x0251, 0x0252, 0x025c, 0x0261, 0x0265, 0x0266, 0x026b, 0x026c,
    0x0271, 0x027d, 0x0287, 0x029d, 0x029e].map((c) => ['upper', c, 2, 3]),
  ...[0x1fbe, 0x2c65, 0x2c66].map((c) => ['upper', c, 3, 2]),
  ['lower', 0x0130, 2, 1],
  ...[0x023a, 0x023e].map((c) => ['lower', c, 2, 3]),
  ['lower', 0x212a, 3, 1],
  ...[0x1e9e, 0x2126, 0x212b, 0x2c62, 0x2c64, 0x2c6d, 0x2c6e, 0x2c6f, 0x2c70, 0x2c7e, 0x2c7f,
    0xa78d, 0xa7aa, 0xa7ab, 0xa7ac, 0xa7ad, 0xa7b0, 0xa7b1, 0xa7b2].map((c) => ['lower', c, 3, 2]),
];

// Code points that change and are not given back by the other direction.
const NOT_BACK_FROM_UPPER = [
  0x00b5, 0x0131, 0x017f, 0x01c5, 0x01c8, 0x01cb, 0x01f2, 0x0345, 0x03c2, 0x03d0, 0x03d1, 0x03d5,
  0x03d6, 0x03f0, 0x03f1, 0x03f5, 0x1e9b, 0x1fbe,
];
const NOT_BACK_FROM_LOWER = [
  0x0130, 0x01c5, 0x01c8, 0x01cb, 0x01f2, 0x03f4, 0x1e9e, 0x2126, 0x212a, 0x212b,
];
const CHANGE_BOTH_WAYS = [0x01c5, 0x01c8, 0x01cb, 0x01f2];

const utf8Length = (c) => (c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4);

function expectEqual(what, actual, expected) {
  const show = (v) => (Array.isArray(v) ? v.map((x) => (typeof x === 'number' ? hex(x) : x)).join(' ') : v);
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}: the data gives\n  ${show(actual)}\nexpected\n  ${show(expected)}`);
  }
}

function checkFigures(data) {
  const all = Array.from({ length: CODE_SPACE }, (_, c) => c);
  const changesUp = all.filter((c) => data.upper(c) !== c);
  const changesDown = all.filter((c) => data.lower(c) !== c);
  expectEqual('code points with another upper-case form', changesUp.length, 1241);
  expectEqual('code points with another lower-case form', changesDown.length, 1233);
  expectEqual('of them below U+0080', [changesUp, changesDown].map((l) => l.filter((c) => c < 0x80).length), [26, 26]);
  expectEqual('code points that change both ways', changesUp.filter((c) => data.lower(c) !== c), CHANGE_BOTH_WAYS);

  for (const c of all) {
    for (const [name, map] of [['upper', data.upper], ['lower', data.lower]]) {
      const form = map(c);
      if (form !== c && (form < 0 || form >= CODE_SPACE || (form >= 0xd800 && form < 0xe000))) {
        throw new Error(`the ${name}-case form of ${hex(c)} is ${hex(form)}, not a scalar value`);
      }
      if (map(form) !== form) throw new Error(`the ${name}-case form of ${hex(c)} changes again`);
    }
  }

  const lengthChanges = [];
  for (const c of all) {
    for (const [name, map] of [['upper', data.upper], ['lower', data.lower]]) {
      if (utf8Length(map(c)) !== utf8Length(c)) lengthChanges.push([name, c, utf8Length(c), utf8Length(map(c))]);
    }
  }
  const order = (a, b) => a[0].localeCompare(b[0]) || a[1] - b[1];
  expectEqual('forms of another UTF-8 length', lengthChanges.sort(order), [...LENGTH_CHANGES].sort(order));
  expectEqual('number of forms of another UTF-8 length', lengthChanges.length, 44);

  expectEqual('not given back by the lower-case form of the upper-case form',
    changesUp.filter((c) => data.lower(data.upper(c)) !== c), NOT_BACK_FROM_UPPER);
  expectEqual('not given back by the upper-case form of the lower-case form',
    changesDown.filter((c) => data.upper(data.lower(c)) !== c), NOT_BACK_FROM_LOWER);

  const printable = all.filter((c) => data.printable(c));
  expectEqual('printable code points', printable.length, 120504);
  expectEqual('lowest and highest printable', [printable[0], printable.at(-1)], [0x20, 0xe01ef]);
  expectEqual('printable in U+0000..U+00FF', printable.filter((c) => c <= 0xff).length, 189);
  const assigned = all.filter((c) => !['Unassigned', 'Private_Use', 'Surrogate'].includes(data.category(c)));
  expectEqual('assigned outside Cn, Co and Cs', assigned.length, 120737);
  return { changesUp: changesUp.length, changesDown: changesDown.length, printable: printable.length };
}

// ---------------------------------------------------------------------------
// Two-stage tables: the code points below a limit fall into blocks of
// 2^shift; each distinct block is stored once and a first stage names the
// block of every code point. Every shift is tried and the smallest wins.

const roundUp = (n, shift) => Math.ceil(n / 2 ** shift) * 2 ** shift;
const indexType = (count) => (count <= 0x100 ? ['std::uint8_t', 1] : ['std::uint16_t', 2]);

function splitBlocks(values, shift, limit) {
  const size = 2 ** shift;
  const blocks = [];
  const known = new Map();
  const first = [];
  for (let start = 0; start < limit; start += size) {
    const block = values.slice(start, start + size);
    const key = block.join(',');
    if (!known.has(key)) {
      known.set(key, blocks.length);
      blocks.push(block);
    }
    first.push(known.get(key));
  }
  return { first, blocks };
}

function buildPrintable(data) {
  let highest = 0;
  for (let c = 0; c < CODE_SPACE; ++c) if (data.printable(c)) highest = c;
  let best;
  for (let shift = 6; shift <= 14; ++shift) {
    const limit = roundUp(highest + 1, shift);
    const bits = Array.from({ length: limit }, (_, c) => (data.printable(c) ? 1 : 0));
    const { first, blocks } = splitBlocks(bits, shift, limit);
    const words = blocks.flatMap((block) => {
      const out = [];
      for (let i = 0; i < block.length; i += 64) {
        let word = 0n;
        for (let j = 0; j < 64; ++j) if (block[i + j]) word |= 1n << BigInt(j);
        out.push(word);
      }
      return out;
    });
    const [firstType, firstSize] = indexType(blocks.length);
    const bytes = { first: first.length * firstSize, words: words.length * 8 };
    const total = bytes.first + bytes.words;
    if (!best || total < best.total) best = { shift, limit, first, firstType, words, bytes, total };
  }
  return best;
}

function buildCase(data) {
  let highest = 0;
  for (let c = 0; c < CODE_SPACE; ++c) if (data.upper(c) !== c || data.lower(c) !== c) highest = c;
  // Each code point's pair of deltas, as an index into a list of the pairs.
  const pairs = [];
  const known = new Map();
  const index = [];
  for (let c = 0; c <= highest; ++c) {
    const pair = [data.upper(c) - c, data.lower(c) - c];
    const key = pair.join(',');
    if (!known.has(key)) {
      known.set(key, pairs.length);
      pairs.push(pair);
    }
    index.push(known.get(key));
  }
  if (pairs.length > 0x100) throw new Error(`${pairs.length} pairs of deltas do not fit a byte`);
  let best;
  for (let shift = 3; shift <= 12; ++shift) {
    const limit = roundUp(highest + 1, shift);
    const values = Array.from({ length: limit }, (_, c) => index[c] ?? 0);
    const { first, blocks } = splitBlocks(values, shift, limit);
    const [firstType, firstSize] = indexType(blocks.length);
    const second = blocks.flat();
    const bytes = { first: first.length * firstSize, second: second.length, pairs: pairs.length * 8 };
    const total = bytes.first + bytes.second + bytes.pairs;
    if (!best || total < best.total) best = { shift, limit, first, firstType, second, pairs, bytes, total };
  }
  return best;
}

// The lookups of src/text/, done here on the finished tables for every code
// point, so that a fault in the splitting is caught before it is written.
function checkTables(data, printable, caseTable) {
  for (let c = 0; c < CODE_SPACE; ++c) {
    let isPrintable = false;
    if (c < printable.limit) {
      const words = 2 ** printable.shift / 64;
      const word = printable.words[printable.first[c >> printable.shift] * words + ((c & (2 ** printable.shift - 1)) >> 6)];
      isPrintable = ((word >> BigInt(c & 63)) & 1n) === 1n;
    }
    if (isPrintable !== data.printable(c)) throw new Error(`printable table is wrong at ${hex(c)}`);
    let [up, down] = [c, c];
    if (c < caseTable.limit) {
      const size = 2 ** caseTable.shift;
      const pair = caseTable.pairs[caseTable.second[caseTable.first[c >> caseTable.shift] * size + (c & (size - 1))]];
      [up, down] = [c + pair[0], c + pair[1]];
    }
    if (up !== data.upper(c) || down !== data.lower(c)) throw new Error(`case table is wrong at ${hex(c)}`);
  }
}

// ---------------------------------------------------------------------------
// The C++ source.

function array(type, name, values, perLine, format) {
  const lines = [];
  for (let i = 0; i < values.length; i += perLine) {
    lines.push(`    ${values.slice(i, i + perLine).map(format).join(', ')},`);
  }
  return `inline constexpr ${type} ${name}[${values.length}] = {\n${lines.join('\n')}\n};\n`;
}

const decimal = (v) => String(v);
const word = (v) => `0x${v.toString(16).padStart(16, '0')}`;
const grouped = (n) => n.toLocaleString('en-US');

function render(version, figures, printable, caseTable) {
  const sizes = [
    ['kPrintableBlock', printable.bytes.first],
    ['kPrintableBits', printable.bytes.words],
    ['kCaseBlock', caseTable.bytes.first],
    ['kCaseIndex', caseTable.bytes.second],
    ['kCaseDeltas', caseTable.bytes.pairs],
  ];
  const total = sizes.reduce((sum, [, n]) => sum + n, 0);
  const sizeLines = [...sizes, ['total', total]]
    .map(([name, n]) => `//   ${name.padEnd(16)}${grouped(n).padStart(7)}`)
    .join('\n');
  const hexLimit = (n) => `0x${n.toString(16)}`;
  return `// Generated by tools/unicode/generate.js from ${PACKAGE} ${version}; do not edit by hand.
//
// Regenerate with \`npm ci && node generate.js\` in tools/unicode; a test fails
// whenever this file differs from what the generator writes.
//
// Unicode ${UNICODE_VERSION}: the simple case forms (fields 12 and 13 of
// UnicodeData.txt) and the printable set (U+0020 and the general categories
// L, M, N, P and S), as two-stage tables.
//
// Table sizes in bytes:
${sizeLines}

#ifndef TEXT_UNICODE_TABLES_H_
#define TEXT_UNICODE_TABLES_H_

#include <cstddef>
#include <cstdint>

// clang-format off
namespace text::detail {

inline constexpr char kUnicodeVersion[] = "${UNICODE_VERSION}";

// Printable: code point c below kPrintableLimit is printable when bit c % 64
// of kPrintableBits[kPrintableBlock[c >> kPrintableShift] * kPrintableWords +
// (c % 2^kPrintableShift) / 64] is set; nothing at or above the limit is.
inline constexpr int kPrintableShift = ${printable.shift};
inline constexpr std::size_t kPrintableWords = ${2 ** printable.shift / 64};
inline constexpr std::uint32_t kPrintableLimit = ${hexLimit(printable.limit)};
inline constexpr int kPrintableCount = ${figures.printable};
${array(printable.firstType, 'kPrintableBlock', printable.first, 16, decimal)}
${array('std::uint64_t', 'kPrintableBits', printable.words, 4, word)}
// Case: code point c below kCaseLimit has the forms c + upper and c + lower
// of kCaseDeltas[kCaseIndex[kCaseBlock[c >> kCaseShift] * 2^kCaseShift +
// c % 2^kCaseShift]]; every value at or above the limit is its own form.
struct CaseDelta {
  std::int32_t upper;
  std::int32_t lower;
};
inline constexpr int kCaseShift = ${caseTable.shift};
inline constexpr std::uint32_t kCaseLimit = ${hexLimit(caseTable.limit)};
inline constexpr int kUpperChanges = ${figures.changesUp};
inline constexpr int kLowerChanges = ${figures.changesDown};
${array(caseTable.firstType, 'kCaseBlock', caseTable.first, 16, decimal)}
${array('std::uint8_t', 'kCaseIndex', caseTable.second, 16, decimal)}
${array('CaseDelta', 'kCaseDeltas', caseTable.pairs, 4, ([up, down]) => `{${up}, ${down}}`)}
}  // namespace text::detail
// clang-format on

#endif  // TEXT_UNICODE_TABLES_H_
`;
}

// ---------------------------------------------------------------------------

function firstDifference(a, b) {
  const [linesA, linesB] = [a.split('\n'), b.split('\n')];
  for (let i = 0; i < Math.max(linesA.length, linesB.length); ++i) {
    if (linesA[i] !== linesB[i]) return `line ${i + 1}:\n  committed: ${linesA[i]}\n  generated: ${linesB[i]}`;
  }
  return 'line endings or a trailing byte';
}

async function main(args) {
  const data = await loadData();
  const figures = checkFigures(data);
  const printable = buildPrintable(data);
  const caseTable = buildCase(data);
  checkTables(data, printable, caseTable);
  const source = render(data.version, figures, printable, caseTable);

  if (args[0] === '--check') {
    const dir = mkdtempSync(join(tmpdir(), 'unicode-tables-'));
    try {
      writeFileSync(join(dir, FILE_NAME), source);
      const generated = readFileSync(join(dir, FILE_NAME));
      const committed = readFileSync(join(SOURCE_DIR, FILE_NAME));
      if (!generated.equals(committed)) {
        console.error(`src/text/${FILE_NAME} differs from the generator's output at ${firstDifference(committed.toString(), generated.toString())}`);
        console.error('Regenerate it with `node generate.js` in tools/unicode.');
        process.exit(1);
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    console.log(`src/text/${FILE_NAME} is what the generator writes`);
    return;
  }
  const outDir = args[0] === '--out' ? args[1] : SOURCE_DIR;
  writeFileSync(join(outDir, FILE_NAME), source);
  console.log(`wrote ${join(outDir, FILE_NAME)}: printable shift ${printable.shift}, case shift ${caseTable.shift}, ${printable.total + caseTable.total} bytes of tables`);
}

await main(process.argv.slice(2));
