// The notice banners getDataInfo hands out: one due, one over, one still to
// come and one without a link, their times relative to now in the game's
// "year/month/day hour:minute" form (local time, as the client reads it).
'use strict';

const fs = require('fs');
const path = require('path');
const config = require('../server/config');

const samples = JSON.parse(fs.readFileSync(path.join(config.dataDir, 'eventpopup.json'), 'utf8'));
const names = new Set(samples.map((b) => b.imagefile));

const two = (n) => String(n).padStart(2, '0');

function stamp(seconds) {
  const d = new Date(seconds * 1000);
  return `${d.getFullYear()}/${two(d.getMonth() + 1)}/${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

function eventPopup(now) {
  return samples.map((b) => ({
    imagefile: b.imagefile,
    url: b.url,
    start: stamp(now + b.startDays * 86400),
    end: stamp(now + b.endDays * 86400),
  }));
}

module.exports = { eventPopup, isBannerName: (name) => names.has(name) };
