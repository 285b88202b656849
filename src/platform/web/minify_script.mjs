// Shrinks the page's index.js in place with Debian's terser (emscripten's
// own pass only removes white space): a third smaller, so the browser has
// less to parse before the program can start. `Module` keeps its name, the
// one global the page and its tests share with it.
// Usage: node minify_script.mjs FILE   (NODE_PATH must reach terser)
import fs from 'node:fs';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const {minify} = require('terser');
const file = process.argv[2];
const result = await minify(fs.readFileSync(file, 'utf8'), {
  compress: {passes: 2},
  mangle: {toplevel: true, reserved: ['Module']},
});
fs.writeFileSync(file, result.code);
