/* Embedded YouTube and Vimeo players wait behind a notice until the visitor accepts the
   service's cookies. The program fills the notices of the page's language and joins the
   lines of this file: no line comments, a semicolon after every statement. */
(function(w,d){
	var dbg=false;
	var notices={youtube:"",vimeo:""};
	function familyOf(src){
		if(/^(https?:)?\/\/(www\.)?(youtube\.com|youtube-nocookie\.com)\/embed/i.test(src))return "youtube";
		if(/^(https?:)?\/\/player\.vimeo\.com\/video/i.test(src))return "vimeo";
		return "";
	}
	function accepted(f){
		return typeof w.getCookieConsent==="function"&&w.getCookieConsent(f);
	}
	function release(f){
		var l=d.querySelectorAll("iframe[data-zvsrc]");
		for(var i=0;i<l.length;i++){
			if(l[i].getAttribute("data-zvfamily")!==f)continue;
			var n=l[i].previousSibling;
			if(n&&n.className==="gdpr-video")n.parentNode.removeChild(n);
			l[i].src=l[i].getAttribute("data-zvsrc");
			l[i].removeAttribute("data-zvsrc");
			l[i].style.display="";
		}
		if(dbg)console.log("video consent: "+f+" players released");
	}
	function hold(){
		var l=d.getElementsByTagName("iframe");
		for(var i=0;i<l.length;i++){
			var f=familyOf(l[i].getAttribute("src")||"");
			if(!f||accepted(f)||l[i].hasAttribute("data-zvsrc"))continue;
			l[i].setAttribute("data-zvsrc",l[i].getAttribute("src"));
			l[i].setAttribute("data-zvfamily",f);
			l[i].src="about:blank";
			l[i].style.display="none";
			var n=d.createElement("div");
			n.className="gdpr-video";
			n.innerHTML=notices[f];
			var b=n.querySelector("button");
			if(b)b.onclick=(function(f){return function(){
				if(typeof w.setCookieConsent==="function")w.setCookieConsent(f,1);
				release(f);
			};})(f);
			l[i].parentNode.insertBefore(n,l[i]);
			if(dbg)console.log("video consent: "+f+" player held");
		}
	}
	w.zvVideoConsentHold=hold;
	if(d.readyState==="loading")d.addEventListener("DOMContentLoaded",hold);
	else hold();
})(window,document);
