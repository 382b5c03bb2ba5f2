// Parse lets a logged-in client make further sessions of its own (POST
// sessions), past any class-level permission; the game never does, so only
// the master key may, whether sent alone or inside a batch.
'use strict';

const path = require('path');
const express = require('express');

const SESSION_CREATE = /^(\/parse)?\/(sessions|classes\/_session)\/?$/i;

function closesSessionCreate(method, requestPath) {
  const normalised = path.posix.normalize(String(requestPath).split('?')[0]);
  return String(method).toUpperCase() === 'POST' && SESSION_CREATE.test(normalised);
}

function closedRoutes(masterKey) {
  // Parse reads any body as JSON; this parse is kept for it (a parsed body is not read again).
  const readBody = express.json({ type: '*/*', limit: '20mb' });
  const refuse = (res) => res.status(403).json({ code: 119, error: 'Permission denied: sessions are made by logging in.' });
  return (req, res, next) => {
    if (req.get('X-Parse-Master-Key') === masterKey) return next();
    if (closesSessionCreate(req.method, req.path)) return refuse(res);
    if (!/^\/batch\/?$/i.test(req.path)) return next();
    return readBody(req, res, (err) => {
      if (err) return next(err);
      const requests = (req.body && Array.isArray(req.body.requests)) ? req.body.requests : [];
      if (requests.some((r) => r && closesSessionCreate(r.method, r.path))) return refuse(res);
      return next();
    });
  };
}

module.exports = { closedRoutes };
